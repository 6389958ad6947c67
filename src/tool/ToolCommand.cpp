/*
 * Keeps the process-wide list of subcommands and the argument parsing and output helpers the
 * commands share. Each command file's QORTOOL_COMMAND macro calls Add during static
 * initialisation, so All returns every linked command in whatever order that initialisation ran.
 * ToolArgs splits an argument list once, in its constructor, into positional words, value options
 * and flags, and stops at the first error; its accessors only read the result. ToolFail and
 * ToolPrint send errors to stderr and text to stdout.
 */
#include "tool/ToolCommand.h"

#include <QCoreApplication>
#include <cstdio>

namespace ToolRegistry {
namespace {
// A function-local static is built on first use, so Add can be called from other files' static
// initialisers without depending on the order in which files are initialised.
std::vector<ToolCommand>& Commands() {
    static std::vector<ToolCommand> commands;
    return commands;
}
} // namespace
// Returns a bool only so the macro has a value to store in a static constant; it never fails and
// keeps duplicates.
bool Add(const ToolCommand& command) {
    Commands().push_back(command);
    return true;
}
const std::vector<ToolCommand>& All() { return Commands(); }
} // namespace ToolRegistry

ToolArgs::ToolArgs(const QStringList& args, const QStringList& valueOptions, const QStringList& flags) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // A lone "--" is positional, but parsing does not stop there, so later words starting with
        // "--" are still read as options.
        if (!a.startsWith(QLatin1String("--")) || a == QLatin1String("--")) {
            positional_ << a;
            continue;
        }
        QString name = a.mid(2);
        QString value;
        bool hasInline = false;
        // Splits at the first '=': "--a=b=c" gives name "a" and value "b=c".
        if (int eq = name.indexOf(QLatin1Char('=')); eq >= 0) {
            value = name.mid(eq + 1);
            name = name.left(eq);
            hasInline = true;
        }
        if (valueOptions.contains(name)) {
            if (!hasInline) {
                // A value option as the last word sets the error and stops; values stored before
                // it remain.
                if (i + 1 >= args.size()) {
                    error_ = QStringLiteral("--%1 needs a value").arg(name);
                    return;
                }
                // The next word is taken as the value even when it starts with "--".
                value = args[++i];
            }
            // A repeated option overwrites, so the last value wins.
            values_[name] = value;
        } else if (flags.contains(name) && !hasInline) {
            flags_ << name;
        } else {
            error_ = QStringLiteral("unknown option --%1").arg(name);
            return;
        }
    }
}

std::optional<QString> ToolArgs::Value(const QString& name) const {
    auto it = values_.find(name);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

QString ToolArgs::StationDir() const {
    return Value(QStringLiteral("station")).value_or(QCoreApplication::applicationDirPath());
}

int ToolFail(const char* command, const QString& message) {
    std::fprintf(stderr, "qortool %s: %s\n", command, message.toLocal8Bit().constData());
    return 2;
}

void ToolPrint(const QString& text) {
    // stdout gets UTF-8 bytes, while ToolFail writes stderr in the local 8-bit encoding.
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}
