#pragma once
#include <QChar>
#include <QString>

namespace domv {

// What the word processor's formatting commands do to the control's values, without
// the control (the zoom steps are Vorlagenbibliothek's): font size, base line, alignment codes, list levels, headers
// and footers, the format of an inserted file.
namespace Textbefehle {

// "Schrift vergrößern" +2; "Schrift verkleinern" −2 only above 3 points.
double schriftGroesser(double punkte);
double schriftKleiner(double punkte);
// "Hochgestellt" toggles 40 and 0, "Tiefgestellt" −40 and 0.
int hochgestellt(int baseLine);
int tiefgestellt(int baseLine);
// The control's alignment codes of "Linksbündig", "Zentriert", "Rechtsbündig", "Blocksatz".
constexpr int kLinks = 0, kRechts = 1, kZentriert = 2, kBlocksatz = 3;

// One list's attributes (bullets or numbering), distances in twips.
struct Liste {
    int ebene = 0;
    int einzug = 0;
    int textPosition = 300;
};
// Switching the list on at its level: indent L × 300, text position L × 300 + 300.
Liste einschalten(Liste l);
// "Ebene tiefer" / "Ebene zurück": level ±1, indent and text position ± their distance.
Liste ebeneTiefer(Liste l);
Liste ebeneZurueck(Liste l);
// The bullets of the Symbol font as shown: 183 •, 190 ⎯, 42 ∗, 168 ♦, 174 →.
QChar aufzaehlungsZeichen(int symbolCode);

// Headers and footers: H bit 1 header, 2 header of the first page, 4 footer.
// Whether inserting a header asks for a separate first page, and the new H by the answer.
bool kopfzeileFragt(int h);
int kopfzeileEinfuegen(int h, bool ersteSeiteAnders);
int fusszeileEinfuegen(int h);
// Whether deleting asks at all, and the new H after "Ja".
bool kopfzeileLoeschenFragt(int h);
int kopfzeileLoeschen(int h);
bool fusszeileLoeschenFragt(int h);
int fusszeileLoeschen(int h);

// "Text aus Datei": the format code by the name's last three characters: 5 RTF, 4 HTML, 1 text.
int dateiFormat(const QString& datei);

}

}
