# Writes the build stamp source (build time, commit and commit time) at every build; the
# file is replaced only when its text changed. usage: cmake -DSOURCE_DIR=.. -DOUT=.. -P this
string(TIMESTAMP build_time "%Y-%m-%d %H:%M:%S")
execute_process(COMMAND git log -1 --format=%h WORKING_DIRECTORY ${SOURCE_DIR}
                OUTPUT_VARIABLE commit_id OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
execute_process(COMMAND git log -1 --format=%ci WORKING_DIRECTORY ${SOURCE_DIR}
                OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
file(WRITE ${OUT}.new
"// Generated at every build by scripts/build_stamp.cmake.
#include \"app/build_info.h\"

BuildStamp programBuildStamp() { return {\"${build_time}\", \"${commit_id}\", \"${commit_time}\"}; }
")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
