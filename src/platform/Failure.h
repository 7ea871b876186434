#pragma once

#include <exception>
#include <stdexcept>
#include <string>

// A failure that an operation raises to its caller, which shows it to the user (the start-up
// reports it in a message box and goes on with its next step). The number and description
// are the design's ("Path/File access error" is 75) and stay what `what()` says, so callers
// that tell one failure from another keep doing so; what the person reads is FailureMessage.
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

// The message a person reads about a failure, in sentences: what could not be done (`doing`,
// "read its settings file /x/TheOrganizer.ini", when the caller knows it), why in words, what
// to do, and last the failure's number and description, for a report. A fault of the
// program's own (an exception that is no RaisedFailure) is said to be one, with its text.
std::string FailureMessage(const std::exception& failure, const std::string& doing = "");
