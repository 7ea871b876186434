#pragma once

#include <stdexcept>
#include <string>

// A failure that an operation raises to its caller, which shows it to the user (the start-up
// reports the description in a message box and goes on with its next step).
class RaisedFailure : public std::runtime_error {
public:
    RaisedFailure(int number, const std::string& description) : std::runtime_error(description), Number(number) {}
    int Number;
};

// A text that should hold a number but does not, or holds one outside the integer's range.
class ConversionFailure : public RaisedFailure {
public:
    using RaisedFailure::RaisedFailure;
    static ConversionFailure TypeMismatch() { return ConversionFailure(13, "Type mismatch"); }
    static ConversionFailure Overflow() { return ConversionFailure(6, "Overflow"); }
};
