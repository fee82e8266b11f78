// The receiver commands the program builds from a value: tuning ("F" + frequency) and
// channel naming ("NC" + name), and the frequency arithmetic other commands share.
#pragma once

#include <string>

namespace talvor {

// Rounds the frequency to 10 Hz in the given units ("M": MHz, otherwise kHz); halves go to
// the even neighbour.
void RNDFREQ(const std::string& units, float& frequency);

// Reverses the direction and takes one step.
void STEPADJ(float& step, float& frequency);

// The tuning code for a command beginning "F": the rest read as a number in the receiver's
// units (0 without digits), rounded to 10 Hz, always with a decimal point: "F 14.2", "F 7.".
std::string tuningCode(const std::string& units, const std::string& commandText);

// Blanks the characters of a frequency text past the receiver's 10 Hz step (5 decimals in
// MHz, 2 in kHz), keeping its length; a text without a point is left as it is.
void blankPastTenHertz(std::string& frequencyText, const std::string& units);

// The tuning code for a frequency text (as numberToText gives it) in `units`: "F" and the
// text, blanked past the 10 Hz step, or with a point added when it has none.
std::string tuningCommand(const std::string& frequencyText, const std::string& units);

// The tuning code for a frequency of a list file, as the list scan sends it: the text is
// blanked past the 10 Hz step, or, without a point, gets one in place of the blank that ends
// its number; the code is "F" and the text so changed.
std::string listTuningCommand(std::string& frequencyText, const std::string& units);

// The scan step code for a resolution: "F" fine ("ST1"), "M" medium ("ST2"), "C" coarse
// ("ST3"); "" for any other letter.
std::string scanResolutionCode(const std::string& letter);

// The naming code for a typed name: upper-cased, cut to 7 characters, blanks as ".".
std::string channelNameCode(const std::string& typedName);

}  // namespace talvor
