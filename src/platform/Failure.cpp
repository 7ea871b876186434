#include "platform/Failure.h"

#include <new>

namespace {

struct FailureWords {
    const char* Why;
    const char* WhatToDo;
};

FailureWords WordsOfNumber(int number) {
    switch (number) {
        case 5: return {"a name or value it was given cannot be used", "Try again with another one."};
        case 6:
            return {"a number in the file is larger than Ovrane can hold",
                    "The file may have been changed by hand or damaged; Ovrane goes on without that value."};
        case 13:
            return {"a value in the file that should be a number is not one",
                    "The file may have been changed by hand or damaged; Ovrane goes on without that value."};
        case 53: return {"the file is not there", "Check that it exists and that its disk is plugged in."};
        case 75:
            return {"the file or folder could not be read or written",
                    "Check that the disk is not full and that you may read and write there."};
        default: return {"something went wrong", "Please report it, with what you were doing."};
    }
}

}  // namespace

std::string FailureMessage(const std::exception& failure, const std::string& doing) {
    std::string message =
        "Ovrane could not " + (doing.empty() ? std::string("finish what it was doing") : doing) + ": ";
    if (const auto* raised = dynamic_cast<const RaisedFailure*>(&failure)) {
        const FailureWords words = WordsOfNumber(raised->Number);
        return message + words.Why + ". " + words.WhatToDo + " (Error " + std::to_string(raised->Number) + ": " +
               failure.what() + ".)";
    }
    if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr)
        return message + "it ran out of memory. Close other programs and try again.";
    return message + "it met a fault of its own (" + failure.what() + "). Please report it, with what you were doing.";
}
