// Questions for the course platform from an exercise's hidden readouts.
#include "form/quiz.h"

#include <cmath>
#include <vector>

#include "exact/exact_math.h"
#include "form/accessibility.h"
#include "form/commands.h"
#include "form/layout.h"
#include "model/number_text.h"

namespace form {

namespace {

// Searches again past the inserted value, so a value that itself holds the placeholder is not
// replaced in turn.
void replaceAll(std::string& text, std::string_view placeholder, std::string_view value) {
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

// The question's name is the program's name followed by the accessible name of the readout's box.
std::string title(Readout readout, Language language) {
    return std::string(PROGRAM_NAME) + ": " + std::string(accessibleTextOf(rowOf(readout).box, language).name);
}

// The setting as the sliders' boxes show it, then what to compute.
std::string settingText(const Setup& setup, Language language, std::string_view separator) {
    // The placeholders take the scaled slider values: the four measures with the given decimal
    // separator, and the angles and the vector count as integers.
    const model::WaveInputs in = model::scale(setup.settings);
    std::string text(exerciseText(ExerciseText::QuizSetting, language));
    replaceAll(text, "{sigma}", model::formatGeneral(in.conductivity, separator));
    replaceAll(text, "{er}", model::formatGeneral(in.epsR, separator));
    replaceAll(text, "{mr}", model::formatGeneral(in.muR, separator));
    replaceAll(text, "{f}", model::formatGeneral(in.frequency, separator));
    replaceAll(text, "{eox}", model::formatInteger(in.eox));
    replaceAll(text, "{eoy}", model::formatInteger(in.eoy));
    replaceAll(text, "{delta}", model::formatInteger(in.deltaDegrees));
    replaceAll(text, "{n}", model::formatInteger(in.vectorCount));
    return text;
}

// {what} becomes the box's accessible description, so the question names the quantity the way a
// screen reader would.
std::string computeText(Readout readout, Language language) {
    std::string text(exerciseText(ExerciseText::QuizCompute, language));
    replaceAll(text, "{what}", accessibleTextOf(rowOf(readout).box, language).description);
    return text;
}

// The link sentence around the link: the words before it and after it.
std::pair<std::string_view, std::string_view> linkSentence(Language language) {
    // Splits the sentence at its first "{link}", so that the caller can put the address between
    // the two halves.
    const std::string_view text = exerciseText(ExerciseText::QuizLink, language);
    const std::size_t at = text.find("{link}");
    return {text.substr(0, at), text.substr(at + std::string_view("{link}").size())};
}

// Puts '\' before each of GIFT's special characters, so "a:b" becomes "a\:b".
std::string giftEscaped(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        if (c == '~' || c == '=' || c == '#' || c == '{' || c == '}' || c == ':') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// Covers both element text and the double-quoted attributes built here.
std::string xmlEscaped(std::string_view text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// Follows the order of EXERCISE_READOUTS, with the hidden flags indexed by each readout's enum
// value.
std::vector<Readout> hiddenReadouts(const Setup& setup) {
    std::vector<Readout> hidden;
    for (const ExerciseReadout& row : EXERCISE_READOUTS)
        if (setup.exercise.hidden[static_cast<std::size_t>(row.readout)]) hidden.push_back(row.readout);
    return hidden;
}

std::string xmlQuestion(const Setup& setup, Readout readout, std::string_view baseAddress, Language language,
                        std::string_view separator) {
    const QuizAnswer answer = quizAnswer(setup, readout);
    const auto [beforeLink, afterLink] = linkSentence(language);
    // Escaped once and used both as the href and as the visible text.
    const std::string link = xmlEscaped(quizLink(setup, baseAddress));
    // The question's text is HTML inside CDATA: escaped as HTML, it holds no '>' of its own.
    std::string xml = "<question type=\"numerical\">\n<name><text>" + xmlEscaped(title(readout, language)) +
                      "</text></name>\n<questiontext format=\"html\"><text><![CDATA[<p>" +
                      xmlEscaped(settingText(setup, language, separator)) + "</p><p>" +
                      xmlEscaped(computeText(readout, language)) + "</p><p>" + xmlEscaped(beforeLink) +
                      "<a href=\"" + link + "\">" + link + "</a>" + xmlEscaped(afterLink) +
                      "</p>]]></text></questiontext>\n<answer fraction=\"100\"><text>" + answer.value +
                      "</text><tolerance>" + answer.tolerance + "</tolerance></answer>\n";
    // Units are written only where the box has a symbol; otherwise the question has no <units> and
    // the answer is a bare number.
    const AnswerUnit& unit = rowOf(readout).unit;
    if (!unit.symbol.empty()) {
        // The box's unit first; where it is a power of ten of the symbol, the symbol as well.
        const auto unitRow = [&](std::string_view name, std::string_view multiplier) {
            xml += "<unit><unit_name>" + xmlEscaped(name) + "</unit_name><multiplier>" + std::string(multiplier) +
                   "</multiplier></unit>";
        };
        xml += "<units>";
        if (unit.powerOfTen == 0) {
            unitRow(unit.symbol, "1");
        } else {
            // For a power n, the first unit is "10^n symbol" with multiplier 1, which is the unit
            // the answer is given in. The bare symbol follows with the multiplier
            // exact::powerOfTen(n), written with '.'.
            unitRow("10^" + model::formatInteger(unit.powerOfTen) + " " + std::string(unit.symbol), "1");
            unitRow(unit.symbol, model::formatGeneral(exact::powerOfTen(unit.powerOfTen), "."));
        }
        xml += "</units>\n";
    }
    return xml + "</question>\n";
}

std::string xmlFile(const std::string& questions) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n" + questions + "</quiz>\n";
}

}  // namespace

// The tolerance is a percent of |value|, so -200 at 5 percent gives 10. A zero value would give a
// zero tolerance, so ZERO_TOLERANCE is used for it instead.
QuizAnswer quizAnswer(const Setup& setup, Readout readout) {
    const double value = valueOf(readoutValues(setup.settings), readout);
    const double tolerance =
        value == 0 ? ZERO_TOLERANCE : std::fabs(value) * (tolerancePercent(setup.exercise) / 100);
    return {model::formatGeneral(value, "."), model::formatGeneral(tolerance, ".")};
}

std::string quizLink(const Setup& setup, std::string_view baseAddress) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string link;
    for (char c : baseAddress) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes 0x21..0x7E other than '\' pass as they are, '%' and '#' included. Any other byte
        // becomes '%' and two upper-case hex digits, so a space becomes "%20" and byte 0xC3
        // becomes "%C3".
        if (byte > 0x20 && byte < 0x7f && c != '\\') {
            link += c;
        } else {
            link += '%';
            link += HEX[byte >> 4];
            link += HEX[byte & 15];
        }
    }
    // The setup text after '#' is not encoded.
    return link + "#" + writeSetup(setup);
}

std::string giftQuestion(const Setup& setup, Readout readout, std::string_view baseAddress, Language language,
                         std::string_view separator) {
    const QuizAnswer answer = quizAnswer(setup, readout);
    const auto [beforeLink, afterLink] = linkSentence(language);
    const std::string text = settingText(setup, language, separator) + " " + computeText(readout, language) + " " +
                             std::string(beforeLink) + quizLink(setup, baseAddress) + std::string(afterLink);
    // The whole text, link included, is escaped, so "https:" goes out as "https\:". The value and
    // tolerance go in unescaped between GIFT's own '#' and ':', as in "{#12.5:0.625}".
    return "::" + giftEscaped(title(readout, language)) + ":: " + giftEscaped(text) + " {#" + answer.value + ":" +
           answer.tolerance + "}\n";
}

std::string giftQuiz(const Setup& setup, std::string_view baseAddress, Language language,
                     std::string_view separator) {
    std::string gift;
    for (Readout readout : hiddenReadouts(setup)) {
        // Each question ends in '\n', so one more before the next leaves a blank line; with no
        // hidden readout the result is an empty text.
        if (!gift.empty()) gift += '\n';
        gift += giftQuestion(setup, readout, baseAddress, language, separator);
    }
    return gift;
}

std::string xmlQuiz(const Setup& setup, Readout readout, std::string_view baseAddress, Language language,
                    std::string_view separator) {
    // Wraps one question in a whole file; the overload below puts every hidden readout's question
    // into one <quiz>, which stays empty if none is hidden.
    return xmlFile(xmlQuestion(setup, readout, baseAddress, language, separator));
}

std::string xmlQuiz(const Setup& setup, std::string_view baseAddress, Language language,
                    std::string_view separator) {
    std::string questions;
    for (Readout readout : hiddenReadouts(setup))
        questions += xmlQuestion(setup, readout, baseAddress, language, separator);
    return xmlFile(questions);
}

namespace {
// The window's size in pixels, which the page's frame keeps.
constexpr int EMBED_WIDTH = WINDOW_WIDTH / TWIPS_PER_PIXEL;
// Integer division, so a size that is not a whole number of pixels loses its remainder.
constexpr int EMBED_HEIGHT = WINDOW_HEIGHT / TWIPS_PER_PIXEL;
}  // namespace

std::string embedSnippet(std::string_view link, Language language) {
    // In an attribute '&' and '"' must be written as entities.
    std::string escaped;
    for (char c : link) {
        if (c == '&') escaped += "&amp;";
        else if (c == '"') escaped += "&quot;";
        else if (c == '<') escaped += "&lt;";
        else if (c == '>') escaped += "&gt;";
        else escaped += c;
    }
    // lang is the language's code, and the frame takes the window's size in pixels.
    return "<iframe src=\"" + escaped + "\" title=\"" + std::string(PROGRAM_NAME) + "\" lang=\"" +
           std::string(codeOf(language)) + "\" width=\"" + std::to_string(EMBED_WIDTH) + "\" height=\"" +
           std::to_string(EMBED_HEIGHT) + "\" style=\"border:0\" allowfullscreen></iframe>";
}

}  // namespace form
