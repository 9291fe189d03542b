// Worker jobs on SDL threads.
#include "ks_jobs.h"

#include <SDL3/SDL.h>
#include <stdlib.h>

#include "ks_sections.h"

// Host-only: the pool is never saved with the game. One mutex guards the
// queue and every job's state and next; fn runs without it.
static KS_PORT_BSS SDL_InitState s_init;
static KS_PORT_BSS SDL_Mutex *s_lock;
static KS_PORT_BSS SDL_Condition *s_wake;  // work queued, or stop
static KS_PORT_BSS SDL_Condition *s_done;  // a job finished or reported progress
static KS_PORT_BSS job *s_head;
static KS_PORT_BSS job *s_tail;
static KS_PORT_BSS SDL_Thread *s_thread[KS_JOBS_MAX_WORKERS];
static KS_PORT_BSS int s_workers;
static KS_PORT_BSS int s_stop;

static int wanted_workers(void) {
    const char *env = getenv("KS_THREADS");
    if (env) return (int)strtol(env, nullptr, 10);
    int cores = SDL_GetNumLogicalCPUCores();
    return cores - 1 < 2 ? cores - 1 : 2;
}

static int worker_main(void *unused) {
    SDL_LockMutex(s_lock);
    while (!s_stop) {
        if (!s_head) {
            SDL_WaitCondition(s_wake, s_lock);
            continue;
        }
        job *j = s_head;
        s_head = j->next;
        if (!s_head) s_tail = nullptr;
        j->next = nullptr;
        j->state = KS_JOB_RUNNING;
        SDL_UnlockMutex(s_lock);
        j->fn(j->data);
        SDL_LockMutex(s_lock);
        j->state = KS_JOB_DONE;  // the owner may reuse j from here on
        SDL_BroadcastCondition(s_done);
    }
    SDL_UnlockMutex(s_lock);
    return 0;
}

static void pool_setup(void) {
    if (!SDL_ShouldInit(&s_init)) return;
    s_lock = SDL_CreateMutex();
    s_wake = SDL_CreateCondition();
    s_done = SDL_CreateCondition();
    int n = wanted_workers();
    if (!s_lock || !s_wake || !s_done) n = 0;
    if (n > KS_JOBS_MAX_WORKERS) n = KS_JOBS_MAX_WORKERS;
    for (int i = 0; i < n; i++) {
        SDL_Thread *t = SDL_CreateThread(worker_main, "kse worker", nullptr);
        if (t) s_thread[s_workers++] = t;
    }
    SDL_SetInitialized(&s_init, true);
}

void ks_job_start(job *j, ks_job_fn fn, void *data) {
    pool_setup();
    j->fn = fn;
    j->data = data;
    j->next = nullptr;
    if (s_workers == 0) {
        j->state = KS_JOB_QUEUED;
        return;
    }
    SDL_LockMutex(s_lock);
    j->state = KS_JOB_QUEUED;
    if (s_tail) s_tail->next = j;
    else s_head = j;
    s_tail = j;
    SDL_SignalCondition(s_wake);
    SDL_UnlockMutex(s_lock);
}

// Without workers: a queued job runs on the calling thread.
static void run_alone(job *j) {
    if (j->state != KS_JOB_QUEUED) return;
    j->state = KS_JOB_RUNNING;
    j->fn(j->data);
    j->state = KS_JOB_DONE;
}

// Under the lock, with the job queued: takes it out of the queue and runs it
// on this thread; returns with the lock held and the job done.
static void steal_and_run(job *j) {
    job *prev = nullptr;
    for (job *q = s_head; q && q != j; q = q->next) prev = q;
    if (prev) prev->next = j->next;
    else s_head = j->next;
    if (s_tail == j) s_tail = prev;
    j->next = nullptr;
    j->state = KS_JOB_RUNNING;
    SDL_UnlockMutex(s_lock);
    j->fn(j->data);
    SDL_LockMutex(s_lock);
    j->state = KS_JOB_DONE;
    SDL_BroadcastCondition(s_done);
}

void ks_job_wait(job *j) {
    if (s_workers == 0) {
        run_alone(j);
        return;
    }
    SDL_LockMutex(s_lock);
    if (j->state == KS_JOB_QUEUED) steal_and_run(j);
    while (j->state == KS_JOB_RUNNING) SDL_WaitCondition(s_done, s_lock);
    SDL_UnlockMutex(s_lock);
}

int ks_job_done(job *j) {
    if (s_workers == 0) return j->state == KS_JOB_IDLE || j->state == KS_JOB_DONE;
    SDL_LockMutex(s_lock);
    int done = j->state == KS_JOB_IDLE || j->state == KS_JOB_DONE;
    SDL_UnlockMutex(s_lock);
    return done;
}

void ks_job_reset(job *j) {
    ks_job_wait(j);
    if (s_workers == 0) {
        j->state = KS_JOB_IDLE;
        return;
    }
    SDL_LockMutex(s_lock);
    j->state = KS_JOB_IDLE;
    SDL_UnlockMutex(s_lock);
}

void ks_job_progress(void) {
    if (!s_lock) return;
    SDL_LockMutex(s_lock);
    SDL_BroadcastCondition(s_done);
    SDL_UnlockMutex(s_lock);
}

void ks_job_wait_for(job *j, int (*pred)(void *arg), void *arg) {
    if (pred(arg)) return;
    if (s_workers == 0) {
        run_alone(j);
        return;
    }
    SDL_LockMutex(s_lock);
    if (j->state == KS_JOB_QUEUED) steal_and_run(j);
    while (j->state == KS_JOB_RUNNING && !pred(arg)) SDL_WaitCondition(s_done, s_lock);
    SDL_UnlockMutex(s_lock);
}

int ks_jobs_workers(void) { return s_workers; }

void ks_jobs_shutdown(void) {
    if (!s_lock) return;
    SDL_LockMutex(s_lock);
    s_stop = 1;
    SDL_BroadcastCondition(s_wake);
    SDL_UnlockMutex(s_lock);
    for (int i = 0; i < s_workers; i++) SDL_WaitThread(s_thread[i], nullptr);
    s_workers = 0;
}
