#pragma once
// The copy utility's one message routine: the box that a message code shows, the
// answers, and the port through which the copy routines speak to a person.

#include <cstdint>
#include <string>

namespace velda::dbcopy {

enum class Answer { Ok = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };
enum class Buttons { Ok, RetryCancel, YesNo, AbortRetryIgnore };
enum class Icon { None, Warning, Question };

namespace codes {
constexpr std::int32_t DifferentVersions = 32764;
constexpr std::int32_t NotAVeldaDatabase = 32765;
constexpr std::int32_t Question = 32767;
// Errors of the database engine are numbered from here on: 10000 + SQLite's
// extended result code, clear of the file-error numbers and the utility's own.
constexpr std::int32_t DatabaseEngineBase = 10000;
}  // namespace codes

struct MessageBox {
    std::string text;  // the title upper-cased, two line feeds, the message's text
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    bool beep = false;
    static constexpr const char* Title = "Velda database copy utility";
};

// The box for a message code. description is the error's own text for codes
// outside the table; questionTitle and questionText fill code 32767.
MessageBox CopyMessageFor(std::int32_t code, const std::string& description, const std::string& questionTitle = {},
                          const std::string& questionText = {});

// What the copy routines need of a person: answers to messages, notes, and progress.
class CopyUserInterface {
public:
    virtual ~CopyUserInterface() = default;
    virtual Answer show(const MessageBox& box) = 0;
    // A plain message with an OK button and the title given.
    virtual void note(const std::string& text, const std::string& title) = 0;
    virtual void tablesProgress(float /*percent*/) {}
    virtual void filesCopied(int /*count*/) {}
    // Influent profiles are not results: they are counted apart from them.
    virtual void influentsCopied(int /*count*/) {}
};

// A failure of one step of a copy: its message code and the error's own text.
struct CopyFailure {
    std::int32_t code;
    std::string description;
};

}  // namespace velda::dbcopy
