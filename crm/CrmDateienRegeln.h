#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace domv {

// Rules of adding files to a case without widgets: the file search below a
// folder, the size and path texts of its hits, and the copy into the case's
// documents folder that never overwrites.
class CrmDateienRegeln {
public:
    // The search stops once it holds more hits than this.
    static constexpr int kMaxTreffer = 50;
    struct Treffer {
        QString name;  // file name
        QString pfad;  // its folder, with a final separator
        QDateTime datum;
        qint64 groesse = 0;
    };
    struct Ergebnis {
        QList<Treffer> treffer;
        bool zuViele = false;  // stopped at the limit
        bool abgebrochen = false;
    };
    // Empty when the text may be searched; else the message (an empty text gives
    // an empty message and no search: ok is false then).
    static QString suchbegriffPruefen(const QString& text, bool& ok);
    // The regular files below wurzel (its subfolders too) whose name matches the
    // wildcard mask, leaving out hidden and read-only files; stops after the
    // 51st hit. ordner hears each folder before it is searched; abbrechen is
    // asked between files.
    static Ergebnis suchen(const QString& wurzel, const QString& maske, const std::function<void(const QString&)>& ordner = {},
                           const std::function<bool()>& abbrechen = {});
    // "1,5 KB", "2,5 MB", "1,2 GB" in German number format; 0 gives nothing.
    static QString groesseText(qint64 bytes);
    // The folder's last name, then " (" the path above it ")"; a path without
    // separator stays as it is.
    static QString pfadText(const QString& pfad);
    // The info line after a search.
    static QString infoText(const Ergebnis& e);
    // Copies datei into zielordner under its own name, or beside an existing
    // file of that name under the next free copy name; the target path, empty
    // when the copy failed.
    static QString kopieren(const QString& datei, const QString& zielordner);

    // A path typed into the browse page: the folder to show and, for a file,
    // its name to select; a bad path gives only the message.
    struct PfadZiel {
        QString ordner;
        QString datei;
        QString meldung;
    };
    // Quotes around it, "~" and file: addresses are understood; a relative path
    // is taken from the folder shown (aktuell). An empty text stays on aktuell.
    static PfadZiel pfadAuswerten(const QString& eingabe, const QString& aktuell);

    static const QString kMsgMindestens3;
    static const QString kMsgZuViele;
    static const QString kMsgKeineAuswahl;
    static const QString kMsgPfadFehlt;       // %1 the path
    static const QString kMsgPfadKeinZugriff; // %1 the path
};

}
