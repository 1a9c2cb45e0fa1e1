#pragma once
#include <QChar>
#include <QString>
#include <QStringList>

#include "core/report/ReportData.h"
#include "core/report/ReportPrinter.h"

#include <memory>

namespace domv {

// The check protocol of a file read from the billing company: numbered error and
// warning lines collected while the records are tested, and the texts of the printed
// protocol (title, introduction, the collected lines, legend or note). Errors take
// precedence: when there is one, only the error protocol is printed.
class Fehlerprotokoll {
public:
    enum Art { Fehler = 1, Warnung = 2 };

    // `index` counts the file's non-empty lines from 0; the line shows index + 1.
    void AddFehler(int index, const QString& text);
    void AddWarnung(int index, const QString& text);
    int fehlerAnzahl() const { return int(m_fehler.size()); }
    int warnungAnzahl() const { return int(m_warnungen.size()); }
    const QStringList& fehler() const { return m_fehler; }
    const QStringList& warnungen() const { return m_warnungen; }

    // What the printed protocol shows.
    struct Texte {
        QString titel;
        QStringList einleitung; // framed box at the top
        QStringList zeilen;     // the collected lines
        QStringList legende;    // legend (errors, framed) or note (warnings)
        Art art = Fehler;
    };
    // Introduction and legend of the kind; `satzart` "A", "D" or "W" picks the legend
    // of an error protocol and is not used for warnings.
    static Texte SetFehlerprotokoll(Art art, QChar satzart);
    // The protocol to print at the end of a check run of records `satzart`: the error
    // protocol when there are errors, else the warning protocol when there are
    // warnings; an empty title when there is nothing to print.
    Texte protokoll(QChar satzart) const;

    static QStringList legende(QChar satzart);

    // The printed protocol "TQRListForm_Fehler": one row with the title and the three
    // blocks, each line of a block on a line of its own.
    static inline const QString kTyp = QStringLiteral("TQRListForm_Fehler");
    static report::ReportRows berichtZeilen(const Texte& t);
    static report::ReportBinder binder(std::shared_ptr<const report::ReportRows> zeilen);
    static QString satzNr(int index);

private:
    QStringList m_fehler;
    QStringList m_warnungen;
};

}
