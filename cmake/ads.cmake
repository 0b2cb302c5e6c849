# Advert network identifiers. They are settings of the build: pass -DSCUFFLETON_ADMOB_APP_ID=...
# and so on for a release. The defaults are sample values in the networks' published forms (the
# live units default to the first network's published test units, so a build that was never
# given its own identifiers cannot serve real adverts).
set(SCUFFLETON_ADMOB_APP_ID "ca-app-pub-3940256099942544~3347511713" CACHE STRING "first network application id")
set(SCUFFLETON_ADMOB_VIDEO "ca-app-pub-3940256099942544/5224354917" CACHE STRING "rewarded video unit")
set(SCUFFLETON_ADMOB_INTERSTITIAL "ca-app-pub-3940256099942544/1033173712" CACHE STRING "interstitial unit")
set(SCUFFLETON_ADMOB_BANNER "ca-app-pub-3940256099942544/6300978111" CACHE STRING "banner unit")
set(SCUFFLETON_ADMOB_BANNER_SQUARE "ca-app-pub-1234567890123456/6300978111" CACHE STRING "square banner unit (a second publisher)")
set(SCUFFLETON_ADMOB_SAMPLE_VIDEO "ca-app-pub-3940256099942544/5224354917" CACHE STRING "sample rewarded video unit the field starts with")
set(SCUFFLETON_ADMOB_SAMPLE_INTERSTITIAL "ca-app-pub-3940256099942544/1033173712" CACHE STRING "sample interstitial unit the field starts with")
set(SCUFFLETON_ADMOB_SAMPLE_UNIT "ca-app-pub-3940256099942544/6300978111" CACHE STRING "sample banner unit both banner fields start with")
set(SCUFFLETON_ADMOB_TEST_DEVICE "33BE2250B43518CCDA7DE426D04EE231" CACHE STRING "test device id")
set(SCUFFLETON_ADMOB_TEST_DEVICE_2 "2077EF9A63D2B398840261C8221A0C9B" CACHE STRING "second test device id")
set(SCUFFLETON_ADMOB_REQUEST_TEST_DEVICE "E3A1C2B4D5F60718293A4B5C6D7E8F90" CACHE STRING "test device registered with every ad request")
set(SCUFFLETON_SECOND_GAME_ID "1234567" CACHE STRING "second network game id")
set(SCUFFLETON_SECOND_BANNER "banner" CACHE STRING "second network banner placement")
set(SCUFFLETON_SECOND_VIDEO "rewardedVideo" CACHE STRING "second network rewarded video placement")

# A malformed identifier is refused here rather than found by the network after release.
function(scuffleton_digits out count)
  string(REPEAT "[0-9]" ${count} digits)
  set(${out} "${digits}" PARENT_SCOPE)
endfunction()
scuffleton_digits(_d16 16)
scuffleton_digits(_d10 10)
scuffleton_digits(_d7 7)
string(REPEAT "[0-9A-F]" 32 _hex32)
function(scuffleton_check_id var regex form)
  if(NOT "${${var}}" MATCHES "${regex}")
    message(FATAL_ERROR "${var} is \"${${var}}\"; it must be ${form}")
  endif()
endfunction()
scuffleton_check_id(SCUFFLETON_ADMOB_APP_ID "^ca-app-pub-${_d16}~${_d10}$"
  "ca-app-pub-, 16 digits, ~ and 10 digits")
foreach(unit SCUFFLETON_ADMOB_VIDEO SCUFFLETON_ADMOB_INTERSTITIAL SCUFFLETON_ADMOB_BANNER
    SCUFFLETON_ADMOB_BANNER_SQUARE SCUFFLETON_ADMOB_SAMPLE_VIDEO
    SCUFFLETON_ADMOB_SAMPLE_INTERSTITIAL SCUFFLETON_ADMOB_SAMPLE_UNIT)
  scuffleton_check_id(${unit} "^ca-app-pub-${_d16}/${_d10}$" "ca-app-pub-, 16 digits, / and 10 digits")
endforeach()
foreach(device SCUFFLETON_ADMOB_TEST_DEVICE SCUFFLETON_ADMOB_TEST_DEVICE_2
    SCUFFLETON_ADMOB_REQUEST_TEST_DEVICE)
  scuffleton_check_id(${device} "^${_hex32}$" "32 upper-case hexadecimal digits")
endforeach()
scuffleton_check_id(SCUFFLETON_SECOND_GAME_ID "^${_d7}$" "7 digits")
foreach(placement SCUFFLETON_SECOND_BANNER SCUFFLETON_SECOND_VIDEO)
  scuffleton_check_id(${placement} "^[A-Za-z][A-Za-z0-9_]*$" "a short word")
endforeach()

set(SCUFFLETON_AD_DEFINITIONS
  SCUFFLETON_ADMOB_APP_ID="${SCUFFLETON_ADMOB_APP_ID}"
  SCUFFLETON_ADMOB_VIDEO="${SCUFFLETON_ADMOB_VIDEO}"
  SCUFFLETON_ADMOB_INTERSTITIAL="${SCUFFLETON_ADMOB_INTERSTITIAL}"
  SCUFFLETON_ADMOB_BANNER="${SCUFFLETON_ADMOB_BANNER}"
  SCUFFLETON_ADMOB_BANNER_SQUARE="${SCUFFLETON_ADMOB_BANNER_SQUARE}"
  SCUFFLETON_ADMOB_SAMPLE_VIDEO="${SCUFFLETON_ADMOB_SAMPLE_VIDEO}"
  SCUFFLETON_ADMOB_SAMPLE_INTERSTITIAL="${SCUFFLETON_ADMOB_SAMPLE_INTERSTITIAL}"
  SCUFFLETON_ADMOB_SAMPLE_UNIT="${SCUFFLETON_ADMOB_SAMPLE_UNIT}"
  SCUFFLETON_ADMOB_TEST_DEVICE="${SCUFFLETON_ADMOB_TEST_DEVICE}"
  SCUFFLETON_ADMOB_TEST_DEVICE_2="${SCUFFLETON_ADMOB_TEST_DEVICE_2}"
  SCUFFLETON_ADMOB_REQUEST_TEST_DEVICE="${SCUFFLETON_ADMOB_REQUEST_TEST_DEVICE}"
  SCUFFLETON_SECOND_GAME_ID="${SCUFFLETON_SECOND_GAME_ID}"
  SCUFFLETON_SECOND_BANNER="${SCUFFLETON_SECOND_BANNER}"
  SCUFFLETON_SECOND_VIDEO="${SCUFFLETON_SECOND_VIDEO}")
