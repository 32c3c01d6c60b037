// A hidden readout as a numerical question for the course platform, in its
// plain-text format (GIFT) and in its XML: the setting in words, the link
// that opens the exercise, the answer with the box's own digits and the
// exercise's tolerance as an absolute error.
#pragma once

#include <string>
#include <string_view>

#include "form/exercise.h"
#include "form/language.h"
#include "form/setup.h"

namespace form {

// The answer and its absolute tolerance as the question states them.
struct QuizAnswer {
    std::string value;      // formatGeneral with '.'
    std::string tolerance;  // tolerance% of |value|, or ZERO_TOLERANCE where the value is 0
};
QuizAnswer quizAnswer(const Setup& setup, Readout readout);

// The address of the exercise: the base, '#', the setup text. Bytes no
// address may carry (spaces, controls, '\', non-ASCII) in the base are
// percent-encoded, so that neither format is broken by it.
std::string quizLink(const Setup& setup, std::string_view baseAddress);

// The page in an <iframe> for a course page, at the window's proportions.
std::string embedSnippet(std::string_view link, Language language);

// "::title:: text {#answer:tolerance}", with ~ = # { } : escaped by '\'.
std::string giftQuestion(const Setup& setup, Readout readout, std::string_view baseAddress, Language language,
                         std::string_view decimalSeparator);
// Every hidden readout's question, a blank line between them.
std::string giftQuiz(const Setup& setup, std::string_view baseAddress, Language language,
                     std::string_view decimalSeparator);

// A whole XML file: <quiz> with the readout's question, or every hidden readout's.
std::string xmlQuiz(const Setup& setup, Readout readout, std::string_view baseAddress, Language language,
                    std::string_view decimalSeparator);
std::string xmlQuiz(const Setup& setup, std::string_view baseAddress, Language language,
                    std::string_view decimalSeparator);

}  // namespace form
