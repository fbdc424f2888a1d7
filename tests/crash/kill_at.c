/* Preloaded into a process to stop it dead at one point of its writing to disk.
 *
 * Every call that changes a file or its name (write and its variants, truncate,
 * rename, link, the syncs) is counted. With LUMIVEX_KILL_AT=K the process sends
 * itself SIGKILL just before the K-th such call, as a crash or a power cut at that
 * moment would leave it; with LUMIVEX_KILL_AT=0 nothing is killed and the count is
 * written at exit to the file named by LUMIVEX_KILL_COUNT, so a test learns how
 * many points there are to kill at.
 *
 * Writes to the standard streams are not counted: they change no file. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

static atomic_long calls;
static long kill_at = -1;

__attribute__((constructor)) static void start(void) {
    const char* at = getenv("LUMIVEX_KILL_AT");
    kill_at = at ? atol(at) : 0;
}

__attribute__((destructor)) static void report(void) {
    const char* path = getenv("LUMIVEX_KILL_COUNT");
    if (!path || kill_at != 0) return;
    FILE* f = fopen(path, "w");
    if (!f) return;
    fprintf(f, "%ld\n", atomic_load(&calls));
    fclose(f);
}

static void point(void) {
    const long n = atomic_fetch_add(&calls, 1) + 1;
    if (kill_at > 0 && n == kill_at) raise(SIGKILL);
}

static int counted_fd(int fd) { return fd > STDERR_FILENO; }

#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

ssize_t write(int fd, const void* buf, size_t n) {
    if (counted_fd(fd)) point();
    return NEXT(write)(fd, buf, n);
}
ssize_t pwrite(int fd, const void* buf, size_t n, off_t at) {
    point();
    return NEXT(pwrite)(fd, buf, n, at);
}
ssize_t pwrite64(int fd, const void* buf, size_t n, off_t at) {
    point();
    return NEXT(pwrite64)(fd, buf, n, at);
}
ssize_t writev(int fd, const struct iovec* v, int n) {
    if (counted_fd(fd)) point();
    return NEXT(writev)(fd, v, n);
}
ssize_t pwritev(int fd, const struct iovec* v, int n, off_t at) {
    point();
    return NEXT(pwritev)(fd, v, n, at);
}
int ftruncate(int fd, off_t size) {
    point();
    return NEXT(ftruncate)(fd, size);
}
int ftruncate64(int fd, off_t size) {
    point();
    return NEXT(ftruncate64)(fd, size);
}
int truncate(const char* path, off_t size) {
    point();
    return NEXT(truncate)(path, size);
}
int rename(const char* from, const char* to) {
    point();
    return NEXT(rename)(from, to);
}
int renameat(int fromDir, const char* from, int toDir, const char* to) {
    point();
    return NEXT(renameat)(fromDir, from, toDir, to);
}
int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
    point();
    return NEXT(renameat2)(fromDir, from, toDir, to, flags);
}
int link(const char* from, const char* to) {
    point();
    return NEXT(link)(from, to);
}
int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
    point();
    return NEXT(linkat)(fromDir, from, toDir, to, flags);
}
int unlink(const char* path) {
    point();
    return NEXT(unlink)(path);
}
int fsync(int fd) {
    point();
    return NEXT(fsync)(fd);
}
int fdatasync(int fd) {
    point();
    return NEXT(fdatasync)(fd);
}
int syncfs(int fd) {
    point();
    return NEXT(syncfs)(fd);
}
void sync(void) {
    point();
    NEXT(sync)();
}
