#pragma once
#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

// qortool's subcommands register themselves from their own files (cmd_*.cpp), so adding one
// touches nothing else. Each prints a one-line error to stderr and returns non-zero on bad
// input, and answers --help.
struct ToolCommand {
    const char* name;     // e.g. "disk"
    const char* summary;  // one line for `qortool --help`
    const char* usage;    // the full --help text
    int (*run)(const QStringList& args); // args after the command name
    bool needsGui = false; // QGuiApplication (offscreen) for images, fonts and PDF
};

namespace ToolRegistry {
bool Add(const ToolCommand& command);
const std::vector<ToolCommand>& All();
} // namespace ToolRegistry

#define QORTOOL_COMMAND(id, ...) \
    static const bool qortoolRegistered_##id = ToolRegistry::Add(ToolCommand{__VA_ARGS__})

// "--name value" options, "--flag" flags and positional arguments.
class ToolArgs {
public:
    // valueOptions: options that take a value; flags: options that do not. Anything else
    // starting with "--" is an error.
    ToolArgs(const QStringList& args, const QStringList& valueOptions, const QStringList& flags);
    bool Ok() const { return error_.isEmpty(); }
    const QString& Error() const { return error_; }
    std::optional<QString> Value(const QString& name) const;
    bool Flag(const QString& name) const { return flags_.contains(name); }
    const QStringList& Positional() const { return positional_; }
    // --station DIR, or the folder that holds qortool.
    QString StationDir() const;

private:
    QString error_;
    std::map<QString, QString> values_;
    QStringList flags_;
    QStringList positional_;
};

// Prints "qortool <command>: message" to stderr and returns 2.
int ToolFail(const char* command, const QString& message);
// Writes text to stdout.
void ToolPrint(const QString& text);
