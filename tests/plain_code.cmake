# Fails when code of exact/, model/, views/ or form/ reaches outside plain, portable
# C++. CHECK says what is forbidden:
#   qt    a Qt header: the exact maths, model, views and form build without any toolkit;
#   libm  a function of the platform's maths library other than the exact ones
#         (sqrt, floor, fmin and the like): results would differ between
#         machines; exact/exact_math.h has correctly rounded ones.
# Comments are not code and are skipped.
if(CHECK STREQUAL "qt")
  set(forbidden "(^|\n)[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]|Qt)[^\n]*")
  set(what "Qt headers included")
elseif(CHECK STREQUAL "libm")
  set(names "sin|cos|tan|asin|acos|atan|atan2|sinh|cosh|tanh|asinh|acosh|atanh|exp|exp2|expm1|exp10|log|log2|log10|log1p|logb|pow|cbrt|hypot|erf|erfc|tgamma|lgamma|sincos")
  set(forbidden "(^|[^A-Za-z0-9_.>])(std::|::|__builtin_)?(${names})[fl]?[ \t\n]*\\(")
  set(what "calls to the platform's maths library (use exact/exact_math.h)")
else()
  message(FATAL_ERROR "CHECK must be qt or libm, not '${CHECK}'")
endif()

file(GLOB_RECURSE sources ${ROOT}/exact/* ${ROOT}/model/* ${ROOT}/views/* ${ROOT}/form/*)
list(LENGTH sources count)
if(count EQUAL 0)
  message(FATAL_ERROR "no sources found under ${ROOT}/exact, ${ROOT}/model, ${ROOT}/views and ${ROOT}/form")
endif()
set(offenders "")
foreach(source IN LISTS sources)
  file(READ ${source} content)
  string(REGEX REPLACE "//[^\n]*" "" code "${content}")
  string(REGEX MATCHALL "${forbidden}" found "${code}")
  if(found)
    list(APPEND offenders "${source}: ${found}")
  endif()
endforeach()
if(offenders)
  string(REPLACE ";" "\n" offenders "${offenders}")
  message(FATAL_ERROR "${what} where the exact maths, model, views and form must stay plain C++:\n${offenders}")
endif()
message(STATUS "${count} files of exact/, model/, views/ and form/ checked: no ${CHECK}")
