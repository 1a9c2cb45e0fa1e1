#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace domv {

// The rules of the word processor's small dialogs: page setup, link, own dictionary.
namespace Textregeln {

// ---- page setup (twips) ----
struct Papier {
    QString name;
    int breite = 0;
    int hoehe = 0; // 0 for "User Defined": nothing changes
};
const std::vector<Papier>& papiere();
// Every margin above 0 and within its side, the width at most 16383 (twice within
// 32766), the height at most 32767.
bool seiteGueltig(int links, int oben, int rechts, int unten, int breite, int hoehe);

// ---- link ----
// The message for the dialog's text and link; empty when both are accepted.
// The link must start with "www." (any case) and have five characters at least.
QString linkPruefen(const QString& text, const QString& link);
constexpr const char* kLinkFeldTyp = "1";

// ---- own dictionary ----
QString woerterbuchDatei(); // "EIGENES_WOERTERBUCH.DCT" in the per-user data folder
// The words of the file (Windows-1252, one per line); none when it does not exist.
QStringList woerterLaden(const QString& datei);
// Writes the words as one whole file (the old one stays when writing fails); false then.
bool woerterSpeichern(const QString& datei, const QStringList& woerter, QString* fehler = nullptr);
// The message for an edited word; empty when it is accepted.
QString wortPruefen(const QString& wort);

}

}
