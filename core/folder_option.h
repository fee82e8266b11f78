// The folders named by command-line options (--dir, --sweeps, ...): made when missing.
#pragma once

#include <ostream>
#include <string>

namespace talvor {

// Makes `folder` (with its parents) when it is missing and says so in one line on `note`;
// false with the one line that says why it cannot be made in `failure`. `program` and
// `option` name who asks ("talvor", "--dir").
bool prepareFolder(const std::string& program, const std::string& option, const std::string& folder,
                   std::ostream& note, std::string& failure);

// prepareFolder for a folder a record is kept in, which must then take new files: false with
// "PROGRAM: cannot write the WHAT in FOLDER: reason" in `failure` when it cannot.
bool prepareRecordFolder(const std::string& program, const std::string& option,
                         const std::string& folder, const std::string& what, std::ostream& note,
                         std::string& failure);

}  // namespace talvor
