/*
 * Supplies each text the test window shows, picked by a flag that IsSpanish derives from the
 * language name. Instructions chooses a section's screen from an English or a Spanish builder. The
 * remaining functions return fixed prompt and title strings, each in two languages. Multi-line
 * texts are joined with "\r\n" through Lines, while the completion text uses bare "\r" breaks.
 */
#include "administration/PresentationTexts.h"

#include <QStringList>

namespace PresentationTexts {

// The comparison is case-insensitive through toUpper: "spanish" or "Spanish" gives true, while any
// other name, empty included, gives English.
bool IsSpanish(const QString& language) { return language.toUpper() == QLatin1String("SPANISH"); }

namespace {

// Empty QString entries become blank lines. For example, {"a", "", "b"} joins to "a\r\n\r\nb".
QString Lines(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")); }

// Section 0 is the general screen. Any value other than 0, 1 or 2, negative or above 3 included,
// falls to the section 3 text.
QString EnglishInstructions(int section) {
    switch (section) {
    case 0:
        return Lines({
            QStringLiteral("General Instructions"),
            QString(),
            QStringLiteral("Many statements in this inventory are personal.  Your answers will be considered "
                           "confidential.  Answer each statement truthfully and honestly.  Your court or "
                           "driving records may be used to check your answers.  Any dishonesty will likely "
                           "be detected."),
            QString(),
            QStringLiteral("A series of questions will be presented.  Read each statement carefully and "
                           "choose the answer that is accurate for you.  Once your answer is selected you "
                           "should depress the Down Arrow key to highlight the answer you selected and then "
                           "press the Enter key.  An answer is highlighted when it has light blue around it."),
            QString(),
            QStringLiteral("You may use  the Up and  Down Arrow  keys  to change  answers,  but be sure  the answer you "
                           "selected is highlighted before you press  the Enter key.  You may  also use the  Tab key to "
                           "have the question repeated."),
            QString(),
            QStringLiteral("Alcohol or drinking refers to beer, wine and other liquor.  Drugs refers to both "
                           "prescription drugs and non-prescription drugs like marijuana (pot), cocaine "
                           "(coke), crack, amphetamines, barbiturates and heroin."),
            QString(),
            QStringLiteral("If you have any questions, ask the  testing supervisor for help.  When you understand these "
                           "instructions, you may begin. Press the Enter key to begin."),
        });
    // Section 1 asks for true or false answers and uses blank lines between its sentences.
    case 1:
        return Lines({
            QStringLiteral("Section 1"),
            QString(),
            QStringLiteral("The statements in this section are to be answered TRUE or FALSE."),
            QString(),
            QStringLiteral("If a statement is TRUE highlight \"True\" then press Enter."),
            QString(),
            QStringLiteral("If a statement is FALSE highlight \"False\" then press Enter."),
            QString(),
            QStringLiteral("     Press Enter to begin."),
        });
    // The section 2 example lines are indented with spaces to sit apart from the body text.
    case 2:
        return Lines({
            QStringLiteral("Section 2"),
            QString(),
            QStringLiteral("The next series of statements contain items you should rate to "
                           "describe yourself.  Rate each statement by selecting the answer that "
                           "is accurate for you.  For example:"),
            QString(),
            QStringLiteral("                                    Rare or Never"),
            QStringLiteral("                                    Sometimes"),
            QStringLiteral("                                    Often"),
            QStringLiteral("                                    Very Often"),
            QString(),
            QStringLiteral("Highlight the answer you select, then press Enter."),
            QString(),
            QStringLiteral("     Press Enter to begin."),
        });
    // Default case: section 3 and any section number not matched above.
    default:
        return Lines({
            QStringLiteral("Section 3"),
            QString(),
            QStringLiteral("The statements in this section describe you or your situation. Highlight the "
                           "answer (1, 2, 3 or 4) that is accurate for you, then press Enter. "),
            QString(),
            QStringLiteral("     Press Enter to begin."),
        });
    }
}

// Follows the same section numbering as the English builder, but the Spanish section 0 uses
// five-space paragraph indents instead of blank separator lines.
QString SpanishInstructions(int section) {
    switch (section) {
    case 0:
        return Lines({
            QStringLiteral("Instrucciones"),
            QStringLiteral("     Varias oraciones que aparecen en este cuaderno son de carácter íntimo.  "
                           "Sus respuestas se mantendrán en secreto. Conteste cada oración de forma "
                           "veraz y honesta. Se pudiera recurrir a sus expedientes judiciales o de "
                           "tránsito para confirmar sus respuestas. De seguro se detectará cualquier "
                           "deshonestidad."),
            QStringLiteral("     Se le van a presentar varias preguntas. Lea cada oración con "
                           "cuidado y escoja la contestación que más le acierte a usted. Una vez usted "
                           "haya escogido su contestación, debe usted apretar la tecla con la flecha "
                           "Hacia Abajo para así iluminar la contestación que usted ha escogido. "
                           "Y luego apriete la tecla «Enter». La contestación se ilumina cuando tiene "
                           "color azul claro brillando alrededor de ella."),
            QStringLiteral("     Usted puede usar las flechas Hacia Arriba y Hacia Abajo en sus teclas "
                           "para cambiar las contestaciones. Pero asegúrese de que la contestación que "
                           "usted escoja esté iluminada antes de que usted apriete la tecla «Enter». "
                           "Además, usted puede utilizar la tecla «Tab» para que le repitan la "
                           "pregunta."),
            QStringLiteral("     «El licor» o «la bebida» implica cerveza, vino u otros destilados. "
                           "«Las drogas» significa tanto las recetadas como las sancionadas, tales "
                           "como: la marihuana (fuma o mota), cocaína (coca o perico), «crack» (piedra), "
                           "anfetaminas, barbitúricos y heroína."),
            QStringLiteral("     Si tuviera alguna duda, pregúntele al encargado de administrar la prueba "
                           "para que le ayude. Cuando entienda bien estas instrucciones, puede comenzar. "
                           "Oprima la tecla «Enter» para comenzar."),
        });
    // Section 1 in Spanish is a single paragraph with no line breaks.
    case 1:
        return QStringLiteral("Las oraciones de esta sección deben contestarse con «Cierto» o "
                              "«Falso». Si la oración es cierta, ilumine el área que "
                              "dice «Cierto» y entonces apriete «Enter». Si la oración es falsa, "
                              "ilumine el  área que dice «Falso» y entonces apriete «Enter». "
                              "Oprima la tecla «Enter» para comenzar.");
    // Section 2 in Spanish lists its rating scale as numbered, indented lines.
    case 2:
        return Lines({
            QStringLiteral("Escoja la respuesta que más le acierte a usted al presente. "
                           "Ilumine la respuesta que usted escoja en la pantalla y luego "
                           "oprima la tecla «Enter». Use la escala de valores siguiente:"),
            QString(),
            QStringLiteral("            1. Rara vez o nunca"),
            QStringLiteral("            2. A veces"),
            QStringLiteral("            3. Seguido o a menudo"),
            QStringLiteral("            4. Muy seguido o muy a menudo"),
        });
    // As in English, every unmatched section number gets the section 3 text.
    default:
        return QStringLiteral("Las oraciones de esta sección deben describir su persona o circunstancias. "
                              "Ilumine el número de la contestación que usted escoja y que más le acierte: "
                              "1, 2, 3 ó 4. Luego oprima la tecla «Enter».");
    }
}

// The same Spanish text serves both FirstQuestionPrompt and QuestionPrompt, so in Spanish the two
// prompts never differ.
const QString kSpanishArrows = QStringLiteral(
    "Oprima las teclas de flechas Hacia Arriba o Hacia Abajo para iluminar su respuesta. Luego oprima "
    "la tecla «Enter». Oprima la tecla «F10» para ver la pregunta anterior.");

} // namespace

// The section number is passed through unchanged, so its range rules are those of the two
// builders.
QString Instructions(int section, bool spanish) {
    return spanish ? SpanishInstructions(section) : EnglishInstructions(section);
}

// Presentation only sets this caption when the language is Spanish.
QString WindowCaption(bool spanish) {
    return spanish ? QStringLiteral("Presentación de preguntas") : QStringLiteral("Question Presentation");
}

// Shown whenever the instruction screen gets the focus.
QString InstructionsPrompt(bool spanish) {
    return spanish ? QStringLiteral("Oprima la tecla «Enter» para seguir.")
                   : QStringLiteral("When ready press Enter to continue.");
}

// The English first-question prompt leaves out the F10 hint that QuestionPrompt adds.
QString FirstQuestionPrompt(bool spanish) {
    return spanish ? kSpanishArrows
                   : QStringLiteral("Use Up or Down arrow keys to highlight answer, then press Enter.");
}

// Shown each time the question box gets the focus, together with the question's recording.
QString QuestionPrompt(bool spanish) {
    return spanish ? kSpanishArrows
                   : QStringLiteral("Use Up or Down arrow keys to highlight answer, then press Enter. "
                                    "Press F10 to go back to previous question.");
}

// soundOn only matters in English, where it adds the hint about hearing the question again.
QString AnswerPrompt(bool spanish, bool soundOn) {
    if (spanish) return QStringLiteral("Ilumine la respuesta que usted escoja y luego oprima la tecla «Enter».");
    return soundOn ? QStringLiteral("Press Enter to select this answer. Press Tab or Arrows to hear question again.")
                   : QStringLiteral("Press Enter to select this answer.");
}

// Title of the note shown after each section except the last.
QString SectionNoteTitle(bool spanish) {
    return spanish ? QStringLiteral("Nota de Presentación") : QStringLiteral("Presentation Note");
}

// Body of the section note, shown by Presentation through the prompt service.
QString SectionNoteText(bool spanish) {
    return spanish ? QStringLiteral("Usted ha terminado esta parte de la prueba. Oprima la tecla «Enter» para seguir.")
                   : QStringLiteral("You have completed this part of the test. Press Enter to continue.");
}

// The completion texts are written without accents and with doubled angle brackets, as the
// station has always shown them.
QString CompletionTitle(bool spanish) {
    // The English title is the same as SectionNoteTitle's.
    return spanish ? QStringLiteral("Nota de Presentacion") : QStringLiteral("Presentation Note");
}

QString CompletionText(bool spanish) {
    // The breaks here are bare "\r\r", not the "\r\n" that Lines uses.
    return spanish ? QStringLiteral("Usted ha terminado la prueba. Se le agradece su participacion.\r\r"
                                    "Oprima la tecla <<Enter>> para terminar.")
                   : QStringLiteral("You have completed the test. Thank you for your participation.\r\r"
                                    "Press Enter to continue.");
}

} // namespace PresentationTexts
