#pragma once
#include "core/db/Database.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace domv {

// Moving the document files of evidence records from one disk folder to another
// while the records follow them, without widgets.
namespace Dokumentenordner {

// The folder part (with its trailing separator) of a document path.
QString ordnerVon(const QString& pfad);
// Every folder that holds an attached document, in lower case with its trailing
// separator, each once, in the order of first appearance.
QStringList ordnerListe(Database& db);

struct Kandidat {
    int nr = 0;
    QString dokument;
};

// The refusals before the question; empty when the move may be asked for.
// quelle and ziel get their trailing separator here.
QString pruefen(bool ordnerGelistet, QString& quelle, QString& ziel);
// The records whose document lies directly in quelle (not in a subfolder) and
// still exists.
QList<Kandidat> kandidaten(Database& db, const QString& quelle);
// "Möchten Sie n Dokument(e) ... verschieben?"
QString frage(int anzahl, const QString& quelle, const QString& ziel);

using Kopierer = std::function<void(const QString& quelle, const QString& ziel)>;
using Fortschritt = std::function<void(int erledigt, const QString& name)>;

struct Ergebnis {
    int verschoben = 0;
    QString fehler; // the copy routine's message when the run stopped
};
// Moves each candidate: copy into ziel under a free name, record path updated
// and committed, only then the source deleted. A failure stops the run; the
// documents before stay moved, the failed one keeps its file and path.
Ergebnis verschieben(Database& db, const QList<Kandidat>& liste, const QString& ziel, const Kopierer& kopieren = {},
                     const Fortschritt& fortschritt = {});
// The result message of a run over anzahl counted documents.
QString ergebnisText(int anzahl, int verschoben);

inline const QString kMsgKeineOrdner =
    QStringLiteral("Noch keine Dokumente zugeordnet. Ordner kann nicht verschoben werden.");
inline const QString kMsgKeineQuelle = QStringLiteral("Bitte oben den Ordner anklicken, der verschoben werden soll.");
inline const QString kMsgKeinZiel = QStringLiteral("Bitte einen Zielordner auswählen.");
inline const QString kMsgIdentisch = QStringLiteral("Quell- und Zielordner sind identisch. Verschieben nicht möglich.");
inline const QString kMsgNichtMehrDa = QStringLiteral(
    "Die zugewiesenen Dokumente für diesen Ordner extistieren nicht mehr und können daher nicht verschoben werden!");

}
}
