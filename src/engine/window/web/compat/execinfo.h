#pragma once
// The browser has no native call stack to walk: a backtrace is empty there.
static inline int backtrace(void** /*frames*/, int /*size*/) {
    return 0;
}
static inline char** backtrace_symbols(void* const* /*frames*/, int /*size*/) {
    return 0;
}
