/* What the browser's C library lacks. */
#include <pthread.h>

/* Thread names are for debuggers; the browser's workers keep theirs. */
int pthread_setname_np(pthread_t thread, const char* name) {
    (void)thread;
    (void)name;
    return 0;
}
