// The keys a front end has taken from its terminal or window system and not yet handed out,
// and how many have come since the start (a wait compares the count to see a key arrive).
#pragma once

#include <deque>
#include <string>
#include <utility>

namespace talvor {

class KeyQueue {
 public:
  void push(std::string key) {
    keys_.push_back(std::move(key));
    ++arrived_;
  }
  bool empty() const { return keys_.empty(); }
  // The oldest key waiting, or "" when none is.
  std::string take() {
    if (keys_.empty()) return "";
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }
  unsigned long arrived() const { return arrived_; }

 private:
  std::deque<std::string> keys_;
  unsigned long arrived_ = 0;
};

}  // namespace talvor
