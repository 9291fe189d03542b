// Worker jobs. The pool is set up once per process from KS_THREADS, so every
// case runs in a child process of its own with its own setting.
#include <SDL3/SDL.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <string>

#include "ks_jobs.h"

// Child-process check: reports the first failed condition and exits 1.
#define CHECK(cond)                                                   \
    do {                                                              \
        if (!(cond)) {                                                \
            fprintf(stderr, "failed at line %d: %s\n", __LINE__, #cond); \
            exit(1);                                                  \
        }                                                             \
    } while (0)

// Runs inside the child. KS_THREADS is set or removed before the scenario, because the pool reads
// it only once, when it is set up. A failed CHECK has already exited with 1, so reaching the end
// means success.
static void in_child(const char *threads, void (*scenario)(void)) {
    if (threads) setenv("KS_THREADS", threads, 1);
    else unsetenv("KS_THREADS");
    scenario();
    exit(0);
}

#define RUN_WITH_THREADS(threads, scenario) \
    EXPECT_EXIT(in_child(threads, scenario), testing::ExitedWithCode(0), "")

// A worker may run the job, so runs is atomic. ran_on is plain, and the cases read it only after a
// wait for that job has returned.
struct counted {
    SDL_AtomicInt runs;
    SDL_ThreadID ran_on;
};

static void count_run(void *data) {
    counted *c = (counted *)data;
    SDL_AddAtomicInt(&c->runs, 1);
    c->ran_on = SDL_GetCurrentThreadID();
}

// Predicates for ks_job_wait_for: this one ends the wait at once, while never leaves only the end
// of the job to finish it.
static int always(void *) { return 1; }
static int never(void *) { return 0; }

static void without_workers(void) {
    SDL_ThreadID me = SDL_GetCurrentThreadID();
    job j[3] = {};
    counted c[3] = {};
    for (int i = 0; i < 3; i++) ks_job_start(&j[i], count_run, &c[i]);
    CHECK(ks_jobs_workers() == 0);
    // Gives a worker that should not exist time to take a job, so the zero counts below mean
    // something.
    SDL_Delay(20);
    for (int i = 0; i < 3; i++) CHECK(ks_job_done(&j[i]) == 0 && SDL_GetAtomicInt(&c[i].runs) == 0);

    ks_job_wait_for(&j[0], always, nullptr);  // a true predicate runs nothing
    CHECK(SDL_GetAtomicInt(&c[0].runs) == 0 && ks_job_done(&j[0]) == 0);

    // Three ways to finish a job that nobody has begun: wait, reset, and a wait whose predicate
    // stays false. Each runs it on this thread, but reset leaves the job idle instead of done.
    ks_job_wait(&j[0]);
    ks_job_reset(&j[1]);
    ks_job_wait_for(&j[2], never, nullptr);
    for (int i = 0; i < 3; i++) CHECK(SDL_GetAtomicInt(&c[i].runs) == 1 && c[i].ran_on == me);
    CHECK(j[0].state == KS_JOB_DONE && j[1].state == KS_JOB_IDLE && j[2].state == KS_JOB_DONE);
    ks_job_wait(&j[0]);  // done: nothing more
    CHECK(SDL_GetAtomicInt(&c[0].runs) == 1);
    // A done job may start again.
    ks_job_start(&j[0], count_run, &c[0]);
    ks_job_wait(&j[0]);
    CHECK(SDL_GetAtomicInt(&c[0].runs) == 2);
}

TEST(JobsDeath, WithoutWorkersJobsRunInsideWaits) { RUN_WITH_THREADS("0", without_workers); }

static int s_expected_workers;
// The first ks_job_start sets the pool up, so the worker count is 0 before it, the expected number
// after it, and 0 again after shutdown.
static void count_workers(void) {
    CHECK(ks_jobs_workers() == 0);  // not set up yet
    job j = {};
    counted c = {};
    ks_job_start(&j, count_run, &c);
    CHECK(ks_jobs_workers() == s_expected_workers);
    ks_job_wait(&j);
    CHECK(SDL_GetAtomicInt(&c.runs) == 1);
    ks_jobs_shutdown();
    CHECK(ks_jobs_workers() == 0);
}

TEST(JobsDeath, WorkerCountFromKsThreads) {
    int cores = SDL_GetNumLogicalCPUCores();
    // Numbers above 4 are capped, leading digits count ("3x" gives 3), and negative or non-numeric
    // text gives no workers. Unset means one less than the cores but at most 2: 8 cores give 2, 2
    // cores give 1, 1 core gives 0.
    struct { const char *env; int workers; } cases[] = {
        {"9", 4}, {"4", 4}, {"1", 1}, {"3x", 3}, {"-2", 0}, {"x", 0}, {nullptr, cores - 1 < 2 ? cores - 1 : 2},
    };
    for (auto &c : cases) {
        // Set inside the loop because a threadsafe death test runs the program again up to its own
        // statement, so the child passes here too and gets the right value.
        s_expected_workers = c.workers;
        RUN_WITH_THREADS(c.env, count_workers) << (c.env ? c.env : "unset");
    }
}

// A job that holds its worker until released.
struct blocker {
    SDL_Semaphore *go;
    SDL_AtomicInt started;
};
static void block_run(void *data) {
    blocker *b = (blocker *)data;
    // Announced before blocking, so the test can tell that the worker has really taken this job.
    SDL_SetAtomicInt(&b->started, 1);
    SDL_WaitSemaphore(b->go);
}

// The single worker is first pinned in block_run. Only then is the second job started, or the
// worker could take it and ran_on would not be this thread.
static void with_one_worker(void) {
    SDL_ThreadID me = SDL_GetCurrentThreadID();
    blocker b = {SDL_CreateSemaphore(0), {0}};
    job hold = {}, queued = {};
    counted c = {};
    ks_job_start(&hold, block_run, &b);
    CHECK(ks_jobs_workers() == 1);
    while (!SDL_GetAtomicInt(&b.started)) SDL_Delay(1);
    ks_job_start(&queued, count_run, &c);
    // The worker is busy: waiting takes the queued job and runs it here.
    ks_job_wait(&queued);
    CHECK(SDL_GetAtomicInt(&c.runs) == 1 && c.ran_on == me);
    ks_job_wait(&queued);
    CHECK(SDL_GetAtomicInt(&c.runs) == 1);
    // A true predicate neither runs nor waits for the running job.
    ks_job_wait_for(&hold, always, nullptr);
    CHECK(ks_job_done(&hold) == 0);
    // Lets block_run return. The semaphore is destroyed only at the end of the case, after hold
    // has been waited for, since the job uses it until then.
    SDL_SignalSemaphore(b.go);
    ks_job_wait(&hold);
    CHECK(ks_job_done(&hold) == 1);
    ks_job_reset(&hold);
    CHECK(hold.state == KS_JOB_IDLE);

    // After shutdown a started job runs when it is waited for.
    ks_jobs_shutdown();
    counted late = {};
    job after = {};
    ks_job_start(&after, count_run, &late);
    SDL_Delay(20);
    CHECK(SDL_GetAtomicInt(&late.runs) == 0);
    ks_job_wait(&after);
    CHECK(SDL_GetAtomicInt(&late.runs) == 1 && late.ran_on == me);
    SDL_DestroySemaphore(b.go);
}

TEST(JobsDeath, WaiterRunsWhatNoWorkerBegan) { RUN_WITH_THREADS("1", with_one_worker); }

// Stress: several threads start jobs and wait for them, some through
// ks_job_wait_for with a predicate on the progress that jobs announce.
enum { STRESS_JOBS = 10000, STRESS_WAITERS = 4 };

struct stress_item {
    job j;
    int index;
    // Plain, unlike the two atomics below: it is read only after the waiter threads have been
    // joined.
    int result;
    SDL_AtomicInt runs;
    SDL_AtomicInt halfway;
};
static stress_item s_items[STRESS_JOBS];

static void stress_run(void *data) {
    stress_item *it = (stress_item *)data;
    SDL_AddAtomicInt(&it->runs, 1);
    // The flag goes up before ks_job_progress, so a waiter woken by that call finds its predicate
    // true. The result is written later, so such a waiter may return before it is there.
    SDL_SetAtomicInt(&it->halfway, 1);
    ks_job_progress();
    it->result = it->index * 3 + 1;
}

static int past_halfway(void *arg) { return SDL_GetAtomicInt(&((stress_item *)arg)->halfway); }

// Waiter w owns the indices w, w + 4, w + 8 and so on, so no item has two waiters. It starts eight
// at a time, then waits for those eight: waiter 1 takes 1, 5, up to 29, then begins again at 33.
// The check against STRESS_JOBS cuts the last batch short.
static int stress_waiter(void *arg) {
    int w = (int)(intptr_t)arg;
    for (int base = w; base < STRESS_JOBS; base += STRESS_WAITERS * 8) {
        int last = base + STRESS_WAITERS * 8;
        for (int i = base; i < last && i < STRESS_JOBS; i += STRESS_WAITERS)
            ks_job_start(&s_items[i].j, stress_run, &s_items[i]);
        // Every third index first waits only for the halfway flag, when the job may still be
        // running. The reset or wait that follows must then see it through to its end.
        for (int i = base; i < last && i < STRESS_JOBS; i += STRESS_WAITERS) {
            if (i % 3 == 0) ks_job_wait_for(&s_items[i].j, past_halfway, &s_items[i]);
            if (i % 2) ks_job_reset(&s_items[i].j);
            else ks_job_wait(&s_items[i].j);
        }
    }
    return 0;
}

static void stress(void) {
    for (int i = 0; i < STRESS_JOBS; i++) s_items[i].index = i;
    job first = {};
    counted c = {};
    ks_job_start(&first, count_run, &c);  // sets the pool up on this thread
    ks_job_wait(&first);
    CHECK(ks_jobs_workers() == 4);
    SDL_Thread *t[STRESS_WAITERS];
    for (int w = 0; w < STRESS_WAITERS; w++)
        t[w] = SDL_CreateThread(stress_waiter, "waiter", (void *)(intptr_t)w);
    for (int w = 0; w < STRESS_WAITERS; w++) SDL_WaitThread(t[w], nullptr);
    for (int i = 0; i < STRESS_JOBS; i++) {
        CHECK(SDL_GetAtomicInt(&s_items[i].runs) == 1);
        CHECK(s_items[i].result == i * 3 + 1);
        // Odd items were reset and even ones only waited for, which decides the state left behind.
        CHECK(s_items[i].j.state == (i % 2 ? KS_JOB_IDLE : KS_JOB_DONE));
    }
    ks_jobs_shutdown();
}

TEST(JobsDeath, StressEveryJobRunsOnce) { RUN_WITH_THREADS("4", stress); }

int main(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    // Set after InitGoogleTest, so it wins over a style given on the command line. Each child then
    // starts as a fresh process, without threads or a pool from the parent.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    return RUN_ALL_TESTS();
}
