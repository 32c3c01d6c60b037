// The form's tables for the page.
#pragma once

#include <string>

#include "form/exercise.h"
#include "form/language.h"
#include "form/setup.h"

namespace web {

// Everything the page's script needs to build the window, as one JSON
// object: caption, size and colours of the window, every control with its
// twips geometry, texts and colours, the sliders' ranges, the Tab order, the
// readout boxes in delivery order, what a screen reader says of each control
// and which caption names it, the compact arrangement's rows, the texts of
// the page's bar in each language, the information message, the language
// codes, the page's console notices and, as "analysis", the analysis
// window's table as analysisLayoutJson() gives it. Read once at start-up and
// by the build's markup writer.
std::string layoutJson();

// Every text of the window in one language, as one JSON object: the text of
// each control by name, what a screen reader says of each, the information
// message, the language control's name, the message for a code that names no
// language, and the languages to choose from, each by its code and its own
// name.
std::string textsJson(form::Language language);

// The tools for class's texts in one language, as one JSON object by code.
std::string teacherTextsJson(form::Language language);

// The analysis panel's table as one JSON object: its size, the caption and
// the bar's entry in both languages, and each control with its twips
// geometry, background, the picture a caption names, and its words or
// accessible name in both languages:
// {"width":…,"caption":{"it":…,"en":…},"controls":[{"kind":"label",…}]}.
std::string analysisLayoutJson();

// The page's texts after End, as one JSON object per language code:
// {"it":{"ended":"…","restartHint":"…","restart":"…"},"en":{…}}.
std::string endedNoticesJson();

// An exercise as the page shows it, in one language: the hidden boxes, each
// with what a screen reader calls it and its unit, the controls locked (the
// preset buttons that would move a locked slider among them), whether values
// may be revealed, and the texts of the answers and of the builder:
// {"hidden":[{"box":…,"alias":…,"name":…,"unit":…}],"locked":[…],
//  "descriptions":{control: what a reader hears of it locked},"reveal":true,"texts":{…}}.
std::string exerciseJson(const form::Exercise& exercise, form::Language language);

// What the builder shows for an exercise over the window's setup: the
// address, the warnings of readouts that give a hidden one away and the quiz
// in both formats: {"link":…,"warnings":[…],"gift":…,"xml":…}.
std::string builtExerciseJson(const form::Setup& setup, std::string_view baseAddress, form::Language language,
                              std::string_view decimalSeparator);

}  // namespace web
