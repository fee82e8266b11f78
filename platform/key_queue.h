// The keys a front end has taken from its terminal or window system and not yet handed out,
// and how many have come since the start (a wait compares the count to see a key arrive).
#pragma once

#include <deque>
#include <string>
#include <utility>

#include "platform/keyboard.h"

namespace talvor {

class KeyQueue {
 public:
  void push(std::string key) {
    keys_.push_back(std::move(key));
    ++arrived_;
  }
  // True when nothing at all waits, neither key nor mouse event.
  bool empty() const { return keys_.empty(); }
  // True when a key waits; mouse events do not count.
  bool hasKey() const {
    for (const std::string& key : keys_)
      if (!keys::isMouse(key)) return true;
    return false;
  }
  // The oldest key waiting, or "" when none is; mouse events before it are dropped.
  std::string take() {
    while (!keys_.empty() && keys::isMouse(keys_.front())) keys_.pop_front();
    return takeEvent();
  }
  void dropMouseEvents() {
    std::erase_if(keys_, [](const std::string& key) { return keys::isMouse(key); });
  }
  // The oldest key or mouse event waiting, or "".
  std::string takeEvent() {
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
