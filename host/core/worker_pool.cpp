/*
 * Runs queued jobs on a fixed set of jthreads. enqueue appends to a mutex-guarded deque and wakes
 * one thread. Each thread loops, taking the front job under the lock and running it outside the
 * lock, so a long job does not hold up the queue.
 */
#include "host/core/worker_pool.hpp"

namespace quorvel {

WorkerPool::WorkerPool(std::size_t threads) {
  threads_.reserve(threads);
  for (std::size_t i = 0; i < threads; ++i) {
    threads_.emplace_back([this](std::stop_token stop) { run(stop); });
  }
}

WorkerPool::~WorkerPool() {
  stop();
}

void WorkerPool::stop() {
  for (auto& t : threads_) t.request_stop();
  wake_.notify_all();
  for (auto& t : threads_) {
    if (t.joinable()) t.join();
  }
}

void WorkerPool::enqueue(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void WorkerPool::run(std::stop_token stop) {
  while (true) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      // With a stop token, the wait returns false only when stop is requested and the queue is
      // empty, so jobs still queued at stop are drained before a thread exits.
      if (!wake_.wait(lock, stop, [this] { return !jobs_.empty(); })) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

}  // namespace quorvel
