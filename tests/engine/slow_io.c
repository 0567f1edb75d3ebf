/* Preloaded into the engine by the kill test: every change to a file
 * (creating or truncating it, writing, renaming, removing) waits 2 ms before
 * and after it, so that kills at random moments also land between two
 * steps of writing the results. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

static void pause_io(void) {
  /* The 2 ms pause is held in the nanosecond field as 2,000,000. */
  const struct timespec t = {0, 2000000};
  nanosleep(&t, NULL);
}

/* The macro finds the next definition of the same function after this preloaded library, cast to
   the wrapper's own type, so each wrapper forwards to the real call; the lookup is repeated on
   every call. */
#define NEXT(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

/* O_RDONLY is zero, so a read-only open matches none of these bits and runs with no pause. */
static int changes(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0; }

int open(const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  const mode_t mode = (mode_t)va_arg(ap, int);
  va_end(ap);
  if (changes(flags)) pause_io();
  const int fd = NEXT(open)(path, flags, mode);
  if (changes(flags)) pause_io();
  return fd;
}

int open64(const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  const mode_t mode = (mode_t)va_arg(ap, int);
  va_end(ap);
  if (changes(flags)) pause_io();
  const int fd = NEXT(open64)(path, flags, mode);
  if (changes(flags)) pause_io();
  return fd;
}

int openat(int dir, const char* path, int flags, ...) {
  va_list ap;
  va_start(ap, flags);
  const mode_t mode = (mode_t)va_arg(ap, int);
  va_end(ap);
  if (changes(flags)) pause_io();
  const int fd = NEXT(openat)(dir, path, flags, mode);
  if (changes(flags)) pause_io();
  return fd;
}

/* Any 'w', 'a' or '+' counts as a change, so "r+" pauses while "r" and "rb" do not. */
static int changes_mode(const char* mode) {
  for (; *mode; ++mode)
    if (*mode == 'w' || *mode == 'a' || *mode == '+') return 1;
  return 0;
}

FILE* fopen(const char* path, const char* mode) {
  if (changes_mode(mode)) pause_io();
  FILE* f = NEXT(fopen)(path, mode);
  if (changes_mode(mode)) pause_io();
  return f;
}

FILE* fopen64(const char* path, const char* mode) {
  if (changes_mode(mode)) pause_io();
  FILE* f = NEXT(fopen64)(path, mode);
  if (changes_mode(mode)) pause_io();
  return f;
}

ssize_t write(int fd, const void* buf, size_t n) {
  /* Descriptors 0 to 2, the standard streams, are written without pauses; only other descriptors
     are slowed. */
  if (fd > 2) pause_io();
  const ssize_t r = NEXT(write)(fd, buf, n);
  if (fd > 2) pause_io();
  return r;
}

/* The pauses come on every call, whether or not the rename succeeds. */
int rename(const char* from, const char* to) {
  pause_io();
  const int r = NEXT(rename)(from, to);
  pause_io();
  return r;
}

int unlink(const char* path) {
  pause_io();
  const int r = NEXT(unlink)(path);
  pause_io();
  return r;
}

int remove(const char* path) {
  pause_io();
  const int r = NEXT(remove)(path);
  pause_io();
  return r;
}
