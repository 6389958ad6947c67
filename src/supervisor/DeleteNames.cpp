/*
 * Obscures the identifying fields of every client not yet handled and writes each record back in
 * turn. ObscureBytes shifts the bytes, and ObscureText applies it to decoded text. DeleteNames
 * asks, verifies the disk, edits each record's raw bytes, and stops at the first write error.
 */
#include "supervisor/DeleteNames.h"

#include "shell/ClientFile.h"
#include "shell/Win1252.h"

namespace DeleteNamesMessages {
const QString WarningTitle = QStringLiteral("WARNING!");
const QString WarningText = QStringLiteral("You are about to delete the Client Name from") + "\r" +
                            QStringLiteral("all tests on this diskette. This should not be done") + "\r" +
                            QStringLiteral("until you have printed all reports and are finished") + "\r" +
                            QStringLiteral("with this diskette and ready to return it.") + "\r" +
                            QStringLiteral("The SSN and DL will be automatically deleted as well.") +
                            "\r\r" + QStringLiteral("Are you SURE you want to do this?");
const QString CompleteText = QStringLiteral("Process complete. Press Enter to continue.");
} // namespace DeleteNamesMessages

QByteArray ObscureBytes(const QByteArray& text) {
    QByteArray out = text;
    for (char& ch : out) {
        const int c = static_cast<unsigned char>(ch);
        if (c == ' ') continue;
        // E.g. '5' (53, odd) becomes '8' (56), 'N' (78, even) becomes 'U' (85); 253 (odd) gives
        // 256, which wraps to 'A'.
        int shifted = c + ((c % 2 == 1) ? 3 : 7);
        if (shifted > 255) shifted = 'A' + (shifted - 256);
        ch = static_cast<char>(shifted);
    }
    return out;
}

QString ObscureText(const QString& text) {
    // Encodes to bytes, shifts them, and decodes back, so the result matches what the table would
    // hold after the bytes are reloaded.
    return Win1252::Decode(ObscureBytes(Win1252::Encode(text)));
}

DeleteNamesResult DeleteNames(ProgramState& state, PromptService& prompts) {
    using namespace DeleteNamesMessages;
    using I = PromptService::Icon;
    DeleteNamesResult result;
    if (prompts.Ask(WarningTitle, WarningText, PromptService::Buttons::YesNo, I::Error) !=
        PromptService::Answer::Yes)
        return result;
    // Either refusal returns with ran false and nothing changed.
    if (!VerifyDataDisk(state, prompts)) return result;
    result.ran = true;

    const FieldSpec& flag = SpecOf(Field::NamesDeleted);
    for (int n = 1; n <= state.RecordCount; ++n) {
        ClientRecord& record = state.ClientTable.at(size_t(n));
        // A copy of the record, kept so the table can be put back if the write fails.
        const ClientRecord before = record;
        QByteArray bytes = before.Bytes();
        // Only a flag of exactly '0' is handled; a record marked '1' by an earlier run, or any
        // other value, is skipped.
        if (bytes.at(flag.offset) != '0') continue;
        // Work on the stored bytes so nothing but the three fields and the flag can change.
        for (Field f : {Field::Name, Field::SSN, Field::DLNumber}) {
            const FieldSpec& spec = SpecOf(f);
            // ObscureBytes keeps the length, so each field is replaced over its own offset and
            // width and the record layout does not move.
            bytes.replace(spec.offset, spec.width, ObscureBytes(bytes.mid(spec.offset, spec.width)));
        }
        bytes[flag.offset] = '1';
        record = ClientRecord::FromBytes(bytes);
        try {
            PutClientRecord(state, n);
        } catch (const PlatformError& e) {
            record = before; // the table keeps mirroring the file
            prompts.Show(QStringLiteral("Delete Names"),
                         QStringLiteral("The record of client %1 could not be written.").arg(n) + "\r" +
                             QStringLiteral("Error %1: %2").arg(e.Number()).arg(e.Description()) +
                             "\r\r" +
                             QStringLiteral("Names were deleted from %1 record(s) before it; "
                                            "client %2 and the records after it are unchanged.")
                                 .arg(result.obscured)
                                 .arg(n),
                         I::Error);
            return result;
        }
        // Set after each successful write.
        state.CurrentNamesDeleted = 1;
        ++result.obscured;
    }
    // Also reached when no record needed changing, giving completed true with obscured 0.
    prompts.Show(QStringLiteral("Delete Names"), CompleteText, I::Information);
    result.completed = true;
    return result;
}
