/*
 * Plays a list of matches, either in the calling process or spread over forked workers, and gives
 * the records back in the order of the list. Workers draw places from a counter in shared memory
 * and send each record as one line of JSON over a pipe of their own. The parent polls the pipes
 * until all have closed, stores each record by its place, and then collects the workers' exit
 * statuses. With workers, records are returned only if every match arrived and no error was noted.
 */
#include "app/sim_workers.h"

#include <poll.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>

namespace Scuffleton::Sim {

namespace {

std::string Describe(const MatchSetup& m) {
    return m.scene + " match " + std::to_string(m.index) + " (seed " + std::to_string(m.seed) + ")";
}

// A write to a pipe may take only part of the text, so it goes on from where the last one stopped.
// An interrupted call is repeated; any other failure gives false.
bool WriteAll(int fd, const std::string& text) {
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// The matches still to hand out, in memory the parent and its workers share: each worker takes
// the next one when it is free, so a worker that drew long matches does not hold the others up.
// Slot 0 is the next match's place; slot 1 + w is the match worker w took last, to name the
// match a worker that died was playing.
using Slot = std::atomic<std::size_t>;
// An atomic that needs a lock may keep it outside the shared mapping, where each process would
// have its own copy and exclude nobody.
static_assert(Slot::is_always_lock_free, "shared between processes");

// A worker: plays the matches it takes from the queue and sends one JSON line per match, then
// its peak memory. Never returns.
[[noreturn]] void Work(const std::vector<MatchSetup>& matches, Slot* queue, size_t self, int fd) {
    for (;;) {
        // The atomic step gives each place to one worker only. The counter runs past the end, once
        // for each worker that finds nothing left: 10 matches and 4 workers leave it at 14.
        size_t i = queue[0].fetch_add(1);
        if (i >= matches.size()) break;
        // Stored before play begins, so the parent can name the match even if the process dies in
        // the middle of it.
        queue[1 + self].store(i);
        nlohmann::json line;
        try {
            line = {{"at", i}, {"record", ToJson(PlayMatch(matches[i]))}};
        } catch (const std::exception& e) {
            line = {{"at", i}, {"error", e.what()}};
        }
        // The error line is sent before the worker exits with 1. The parent reads the pipes before
        // it collects statuses, so the message is reported rather than the bare status.
        if (!WriteAll(fd, line.dump() + "\n") || line.contains("error")) ::_exit(1);
    }
    WriteAll(fd, nlohmann::json{{"peak_kb", PeakMemoryKb()}}.dump() + "\n");
    ::close(fd);
    // No exit handlers: they belong to the parent (a test runner's, a sanitizer's report).
    ::_exit(0);
}

// The parent's view of one worker. fd is the reading end of its pipe, -1 before the start and
// after the end of the data; pid is kept so the process can still be waited for; pending holds
// text whose newline has not come yet.
struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string pending;
};

// Nothing separates the matches from the caller here, so a crash in one ends the whole program;
// only exceptions become an error. The records gathered before the failure stay in the outcome.
RunOutcome InProcess(const std::vector<MatchSetup>& matches, const Progress& progress) {
    RunOutcome out;
    for (size_t i = 0; i < matches.size(); ++i) {
        try {
            out.records.push_back(PlayMatch(matches[i]));
        } catch (const std::exception& e) {
            out.error = Describe(matches[i]) + " stopped on an error: " + e.what();
            return out;
        }
        if (progress) progress(i + 1, matches.size());
    }
    out.peakMemoryKb = PeakMemoryKb();
    out.ok = true;
    return out;
}

}  // namespace

long PeakMemoryKb() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // kilobytes on Linux
}

RunOutcome RunMatches(const std::vector<MatchSetup>& matches, int jobs, const Progress& progress) {
    // Never more workers than matches: 8 jobs for 3 matches become 3. An empty list gives 1 and so
    // an in-process run that succeeds with no records.
    jobs = std::clamp(jobs, 1, std::max(1, static_cast<int>(matches.size())));
    if (jobs == 1) return InProcess(matches, progress);

    RunOutcome out;
    out.jobs = jobs;
    // fork copies unwritten buffers into each child, where the same text could be written a second
    // time.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::vector<Worker> workers(static_cast<size_t>(jobs));
    const size_t queueBytes = (1 + workers.size()) * sizeof(Slot);
    void* shared =
        ::mmap(nullptr, queueBytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        out.error = std::string("cannot share the match queue: ") + std::strerror(errno);
        return out;
    }
    auto* queue = static_cast<Slot*>(shared);
    // Begins the life of each atomic in the raw mapping. A worker's slot starts at matches.size(),
    // which means it has taken no match yet.
    new (&queue[0]) Slot(0);
    for (size_t w = 0; w < workers.size(); ++w) new (&queue[1 + w]) Slot(matches.size());
    // If a worker cannot be started the loop stops, but those already running are still read and
    // waited for below before the error is returned.
    for (size_t w = 0; w < workers.size(); ++w) {
        int fds[2];
        if (::pipe(fds) != 0) {
            out.error = std::string("cannot make a pipe for a worker: ") + std::strerror(errno);
            break;
        }
        // The parent closes its copy of the writing end right after the fork, before the next one.
        // A copy left open there or in a later child would keep the pipe from reporting its end,
        // and the poll loop would not finish.
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            // The child inherits the reading ends of the workers started earlier and gives them
            // up, which leaves the parent as their only reader.
            for (size_t v = 0; v < w; ++v) ::close(workers[v].fd);
            Work(matches, queue, w, fds[1]);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            out.error = std::string("cannot start a worker: ") + std::strerror(errno);
            break;
        }
        workers[w] = {pid, fds[0], {}};
    }

    // Lines arrive in any order, so each record goes to its match's place; `have` keeps a repeated
    // place from being counted twice.
    std::vector<MatchRecord> records(matches.size());
    std::vector<bool> have(matches.size(), false);
    size_t done = 0;
    auto handle = [&](const std::string& text) {
        // Parsing without exceptions turns broken text into a discarded value, which is tested
        // next.
        nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object()) {
            if (out.error.empty()) out.error = "a worker sent a garbled line";
            return;
        }
        if (line.contains("peak_kb")) {
            // The highest peak of any single worker, not their sum.
            out.peakMemoryKb = std::max(out.peakMemoryKb, line["peak_kb"].get<long>());
            return;
        }
        size_t at = line.value("at", matches.size());
        if (at >= matches.size()) return;
        if (line.contains("error")) {
            if (out.error.empty())
                out.error = Describe(matches[at]) +
                            " stopped on an error: " + line["error"].get<std::string>();
            return;
        }
        MatchRecord r;
        // A record that cannot be read is passed over here and shows up later as a shortfall in
        // the final count.
        if (!FromJson(line["record"], &r)) return;
        records[at] = std::move(r);
        if (!have[at]) ++done;
        have[at] = true;
        if (progress) progress(done, matches.size());
    };

    for (;;) {
        std::vector<pollfd> polls;
        std::vector<Worker*> owners;
        for (auto& w : workers)
            if (w.fd >= 0) {
                polls.push_back({w.fd, POLLIN, 0});
                owners.push_back(&w);
            }
        if (polls.empty()) break;
        if (::poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR) continue;
            out.error = std::string("waiting for the workers failed: ") + std::strerror(errno);
            break;
        }
        for (size_t i = 0; i < polls.size(); ++i) {
            // A hang-up can arrive while data is still in the pipe, so it leads to a read as well;
            // only a read of 0 bytes closes the pipe.
            if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& w = *owners[i];
            char buf[65536];
            ssize_t n = ::read(w.fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ::close(w.fd);
                w.fd = -1;
                continue;
            }
            w.pending.append(buf, static_cast<size_t>(n));
            // A read can hold several lines or stop inside one: after "A\nB\nC" the first two are
            // handled and C waits for the rest of its text.
            for (size_t nl; (nl = w.pending.find('\n')) != std::string::npos;) {
                std::string text = w.pending.substr(0, nl);
                w.pending.erase(0, nl + 1);
                handle(text);
            }
        }
    }
    for (size_t i = 0; i < workers.size(); ++i) {
        Worker& w = workers[i];
        // Still open only if polling failed. Closing it before waiting matters, since a worker
        // blocked on a full pipe would otherwise never end and waitpid would hang.
        if (w.fd >= 0) ::close(w.fd);
        if (w.pid <= 0) continue;
        int status = 0;
        while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
        bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        // An error noted earlier is kept, as it says more than an exit status.
        if (!clean && out.error.empty()) {
            std::string how = WIFSIGNALED(status)
                                  ? std::string("on signal ") + strsignal(WTERMSIG(status))
                                  : "with status " + std::to_string(WEXITSTATUS(status));
            // The slot still names the last match after its record has been sent, so the match is
            // mentioned only if that record never arrived.
            const size_t at = queue[1 + i].load();
            out.error =
                "a worker stopped " + how +
                (at < matches.size() && !have[at] ? " while playing " + Describe(matches[at])
                                                  : std::string());
        }
    }
    ::munmap(shared, queueBytes);
    if (!out.error.empty()) return out;
    // Catches matches that went missing although every worker ended normally, for instance through
    // a record that could not be read.
    if (done != matches.size()) {
        out.error = "the workers sent " + std::to_string(done) + " of " +
                    std::to_string(matches.size()) + " matches";
        return out;
    }
    out.records = std::move(records);
    out.ok = true;
    return out;
}

}  // namespace Scuffleton::Sim
