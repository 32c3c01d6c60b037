// The texts of the tools for class beside the window: menu entries and bar
// buttons with their keys, and the messages about a setup that could not be
// taken whole.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "form/language.h"

namespace form {

// Each enumerator's value is the index of its row in TEACHER_TEXTS, which teacherText reads
// without searching; a new text needs its enumerator and its row at the same position, Pause being
// 0 and Locked 38.
enum class TeacherText : std::size_t {
    Pause,
    Resume,
    Step,
    CopySetup,
    PasteSetup,
    CopyLink,
    SavePicture,
    SaveCsv,
    CopyReadouts,
    Tools,
    // Only the keys described in words for the reader; nothing in this table binds a key.
    KeysDescription,
    // SetupNotTaken through NothingToTake, together with the three exercise texts at the end, are
    // the words of messages about a setup that could not be taken whole.
    SetupNotTaken,
    UnknownKey,
    NoValue,
    NotANumber,
    Nearest,
    Repeated,
    UnknownField,
    TooLong,
    TooManyParts,
    NothingToTake,
    // The text keeps its {more} and {listed} placeholders; teacherText returns them as written,
    // for a caller to fill in.
    AndMore,
    // Copied, CouldNotCopy and CouldNotSave report whether a copy or a save went through.
    Copied,
    CouldNotCopy,
    CouldNotSave,
    FullScreen,
    ExitFullScreen,
    SetupCopied,
    LinkCopied,
    ValuesCopied,
    ExportGif,
    Smooth,
    Slower,
    Faster,
    ExportWindowGif,
    MakingGif,
    UnknownName,
    EmptyList,
    Locked,
};

// Ties an enumerator to the code a front end asks for and to the phrase in both languages, Italian
// first as the rows show.
struct TeacherPhrase {
    // Must equal the row's position in TEACHER_TEXTS; the order check below proves it for every
    // row.
    TeacherText id;
    std::string_view code;  // the name a front end finds it by
    Phrase text;
};

// The count must grow with the enum: a row left out is value-initialized with id Pause (0), and
// the order check then fails at that position.
inline constexpr std::array<TeacherPhrase, 39> TEACHER_TEXTS{{
    {TeacherText::Pause, "pause", {"Pausa", "Pause"}},
    {TeacherText::Resume, "resume", {"Riprendi", "Resume"}},
    {TeacherText::Step, "step", {"Un passo", "One step"}},
    {TeacherText::CopySetup, "copySetup", {"Copia l'impostazione", "Copy the setup"}},
    {TeacherText::PasteSetup, "pasteSetup", {"Incolla un'impostazione", "Paste a setup"}},
    {TeacherText::CopyLink, "copyLink", {"Copia il link", "Copy the link"}},
    {TeacherText::SavePicture, "savePicture", {"Salva l'immagine (PNG)", "Save the picture (PNG)"}},
    {TeacherText::SaveCsv, "saveCsv", {"Salva i valori (CSV)", "Save the values (CSV)"}},
    {TeacherText::CopyReadouts, "copyReadouts", {"Copia i valori", "Copy the values"}},
    {TeacherText::Tools, "tools", {"Strumenti per la lezione", "Tools for class"}},
    {TeacherText::KeysDescription, "keys",
     {"Tasti: P pausa e riprendi, N un passo, Ctrl+Maiusc+C copia l'impostazione, Ctrl+V incolla "
      "un'impostazione, Ctrl+S salva l'immagine, Ctrl+Maiusc+S salva i valori, Ctrl+Maiusc+D copia i "
      "valori, M movimento fluido, - e + pi\u00f9 lento e pi\u00f9 veloce, Ctrl+Maiusc+G esporta la GIF; menu "
      "col tasto destro.",
      "Keys: P pause and resume, N one step, Ctrl+Shift+C copy the setup, Ctrl+V paste a setup, "
      "Ctrl+S save the picture, Ctrl+Shift+S save the values, Ctrl+Shift+D copy the values, M smooth "
      "motion, - and + slower and faster, Ctrl+Shift+G export the GIF; menu on the right button."}},
    {TeacherText::SetupNotTaken, "setupNotTaken", {"Impostazione, non preso", "Setup, not taken"}},
    {TeacherText::UnknownKey, "unknownKey", {"chiave sconosciuta", "unknown key"}},
    {TeacherText::NoValue, "noValue", {"manca chiave=valore", "not key=value"}},
    {TeacherText::NotANumber, "notANumber", {"non è un numero", "not a number"}},
    {TeacherText::Nearest, "nearest", {"preso il più vicino", "took the nearest"}},
    {TeacherText::Repeated, "repeated", {"ripetuto, tenuto il primo", "repeated, kept the first"}},
    {TeacherText::UnknownField, "unknownField", {"campo: ce o ce-cm", "field: ce or ce-cm"}},
    {TeacherText::TooLong, "tooLong", {"troppo lungo, letto l'inizio", "too long, read the start"}},
    {TeacherText::TooManyParts, "tooManyParts", {"troppe parti, lette le prime", "too many parts, read the first"}},
    {TeacherText::NothingToTake, "nothingToTake", {"nessuna impostazione", "no setting in it"}},
    {TeacherText::AndMore, "andMore",
     {"e altri {more} (il messaggio ne elenca al massimo {listed})", "and {more} more (the message lists at most {listed})"}},
    {TeacherText::Copied, "copied", {"Copiato", "Copied"}},
    {TeacherText::CouldNotCopy, "couldNotCopy", {"Non è stato possibile copiare", "Could not copy"}},
    {TeacherText::CouldNotSave, "couldNotSave", {"Non è stato possibile salvare", "Could not save"}},
    {TeacherText::FullScreen, "fullScreen", {"Schermo intero", "Full screen"}},
    {TeacherText::ExitFullScreen, "exitFullScreen", {"Esci dallo schermo intero", "Exit full screen"}},
    // Said once a copy is on the clipboard.
    {TeacherText::SetupCopied, "setupCopied", {"Impostazione copiata", "Setup copied"}},
    {TeacherText::LinkCopied, "linkCopied", {"Link copiato", "Link copied"}},
    {TeacherText::ValuesCopied, "valuesCopied", {"Valori copiati", "Values copied"}},
    {TeacherText::ExportGif, "exportGif", {"Esporta GIF (un periodo dell'onda)", "Export GIF (one period of the wave)"}},
    {TeacherText::Smooth, "smooth", {"Movimento fluido", "Smooth motion"}},
    {TeacherText::Slower, "slower", {"Pi\u00f9 lento", "Slower"}},
    {TeacherText::Faster, "faster", {"Pi\u00f9 veloce", "Faster"}},
    {TeacherText::ExportWindowGif, "exportWindowGif",
     {"Esporta GIF (un periodo della finestra)", "Export GIF (one period of the window)"}},
    // Shown while the frames are made; the frames made and their number follow.
    {TeacherText::MakingGif, "makingGif", {"Preparo la GIF", "Making the GIF"}},
    // The setup's problems that came with exercises, after the others'.
    {TeacherText::UnknownName, "unknownName", {"nome sconosciuto, saltato", "unknown name, skipped"}},
    {TeacherText::EmptyList, "emptyList", {"lista vuota, ignorata", "empty list, ignored"}},
    {TeacherText::Locked, "locked", {"bloccato dall'esercizio, non mosso", "locked by the exercise, not moved"}},
}};

// The build fails unless allTranslated accepts the table's texts.
static_assert(allTranslated(TEACHER_TEXTS, &TeacherPhrase::text));

// Row i must hold the enumerator whose value is i, so row 3 holds CopySetup; a single misplaced
// row makes the build fail.
constexpr bool inOrderOfTheirIds() {
    for (std::size_t i = 0; i < TEACHER_TEXTS.size(); ++i) {
        if (static_cast<std::size_t>(TEACHER_TEXTS[i].id) != i) return false;
    }
    return true;
}
static_assert(inOrderOfTheirIds(), "TEACHER_TEXTS is indexed by TeacherText");

// Indexes the table directly with the enumerator's value, so the lookup needs no search and can
// run while compiling; in picks the language's half of the phrase.
constexpr std::string_view teacherText(TeacherText id, Language language) {
    return in(language, TEACHER_TEXTS[static_cast<std::size_t>(id)].text);
}

}  // namespace form
