// A small pool of worker threads running caller-owned jobs from one FIFO
// queue. A thread that waits for a job no worker has begun runs it itself,
// so with no workers at all every job runs inside a wait.
#pragma once
#include <stdint.h>

typedef void (*ks_job_fn)(void *data);

// Owned by the caller (usually inside a longer-lived record).
struct job {
    ks_job_fn fn;
    void *data;
    int32_t state;  // 0 idle, 1 queued, 2 running, 3 done
    job *next;      // queue link
};

enum { KS_JOB_IDLE = 0, KS_JOB_QUEUED = 1, KS_JOB_RUNNING = 2, KS_JOB_DONE = 3 };
enum { KS_JOBS_MAX_WORKERS = 4 };

// Queues the job (setting up the pool on first use). The job must not be
// queued or running.
void ks_job_start(job *j, ks_job_fn fn, void *data);
// Returns when the job is done (at once when idle).
void ks_job_wait(job *j);
// 1 when the job is idle or done; never blocks.
int ks_job_done(job *j);
// Finishes the job as ks_job_wait does, then makes it idle.
void ks_job_reset(job *j);
// From inside a running job: wakes every thread waiting in ks_job_wait_for.
void ks_job_progress(void);
// Returns as soon as pred(arg) is non-zero or the job is done.
void ks_job_wait_for(job *j, int (*pred)(void *arg), void *arg);
// Worker threads running (0 before the pool is set up and after shutdown).
int ks_jobs_workers(void);
// Stops and joins the workers; jobs still queued then run inside waits.
void ks_jobs_shutdown(void);
