#include "app/event_writer.h"

#include <cmath>
#include <iostream>

namespace Scuffleton {

namespace {

// Floats from the game (a volume of 0.3f, a position) are written to the microsecond, as the
// event times are, so a log does not carry the noise of float to double conversion.
void RoundFloats(nlohmann::json& j) {
    if (j.is_number_float()) {
        double v = j.get<double>();
        double r = std::isfinite(v) ? std::round(v * 1e6) / 1e6 : v;
        j = r == 0 ? 0.0 : r;
    } else if (j.is_structured()) {
        for (auto& child : j) RoundFloats(child);
    }
}

}  // namespace

std::unique_ptr<EventWriter> EventWriter::Open(const std::string& path, std::string* error) {
    std::unique_ptr<EventWriter> w(new EventWriter);
    w->path_ = path;
    if (path == "-") {
        w->out_ = &std::cout;
        return w;
    }
    w->file_.open(path, std::ios::binary | std::ios::trunc);
    if (!w->file_) {
        *error = "cannot write the event log to " + path;
        return nullptr;
    }
    w->out_ = &w->file_;
    return w;
}

void EventWriter::Write(const nlohmann::json& event) {
    // Text from the game may hold bytes that are not UTF-8; replace them rather than throw.
    nlohmann::json line = event;
    RoundFloats(line);
    *out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Each line as it happens: for whoever reads the pipe, and so a crash keeps what led to it.
    out_->flush();
}

bool EventWriter::Finish(std::string* error) {
    out_->flush();
    if (file_.is_open()) file_.close();
    if (!*out_) {
        *error = "could not write the whole event log to " + (path_ == "-" ? "stdout" : path_);
        return false;
    }
    return true;
}

}  // namespace Scuffleton
