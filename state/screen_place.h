// A place on the screen that a record keeps (a row and a column), moved while a screen or a
// mode runs and put back when it ends.
#pragma once

namespace talvor {

class ScreenPlace {
 public:
  ScreenPlace(int& row, int& column, int newRow, int newColumn)
      : row_(row), column_(column), oldRow_(row), oldColumn_(column) {
    row_ = newRow;
    column_ = newColumn;
  }
  ~ScreenPlace() {
    row_ = oldRow_;
    column_ = oldColumn_;
  }
  ScreenPlace(const ScreenPlace&) = delete;
  ScreenPlace& operator=(const ScreenPlace&) = delete;

 private:
  int& row_;
  int& column_;
  int oldRow_;
  int oldColumn_;
};

}  // namespace talvor
