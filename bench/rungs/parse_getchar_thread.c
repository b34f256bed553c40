/* parse_getchar_thread: parse_getchar_locked with one change: a second
 * thread is started before the first read and waits, doing nothing, until
 * the sum is written. With two threads in the process the C library cannot
 * leave out the lock that getchar takes on stdin.
 *
 * Where the build has a C++ library this file is built as C++ and starts
 * its thread with std::thread, as the rung always has there; the build of
 * the C library alone (musl) takes the C below, with POSIX threads. How the
 * thread starts does not touch the loop. */
#define _POSIX_C_SOURCE 200809L
#define NEXT_CHAR() getchar()
#include "char_sum.h"

#ifdef __cplusplus
#include <future>
#include <thread>

int main()
{
	if (!open_chars())
		return 1;
	std::promise<void> finished;
	std::thread idle([done = finished.get_future()] { done.wait(); });
	int status = sum_chars();
	finished.set_value();
	idle.join();
	return status;
}
#else
#include <pthread.h>

static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t finished = PTHREAD_COND_INITIALIZER;
static int done;

static void *idle(void *unused)
{
	pthread_mutex_lock(&lock);
	while (!done)
		pthread_cond_wait(&finished, &lock);
	pthread_mutex_unlock(&lock);
	return unused;
}

int main(void)
{
	pthread_t thread;
	if (!open_chars() || pthread_create(&thread, NULL, idle, NULL) != 0)
		return 1;
	int status = sum_chars();
	pthread_mutex_lock(&lock);
	done = 1;
	pthread_cond_signal(&finished);
	pthread_mutex_unlock(&lock);
	pthread_join(thread, NULL);
	return status;
}
#endif
