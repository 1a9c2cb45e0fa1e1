#include "core/TVarsMessages.h"
#include "core/GridSort.h"

namespace domv {

const QString TVarsMessages::MsgNetzZugriff = QStringLiteral(
    "Funktion kann nicht ausgeführt werden, da gerade ein Zugriff auf die Daten von einem Netz-Arbeitsplatz erfolgt.");
const QString TVarsMessages::MsgDatumUngueltig = QStringLiteral("Ungültiges Datum. Bitte berichtigen.");
const QString TVarsMessages::MsgNichtGefunden = QStringLiteral("Fehler: Datensatz nicht gefunden.");
const QString TVarsMessages::MsgListeLeer = QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich.");
const QString TVarsMessages::MsgKeineAuswahl = QStringLiteral("Wählen Sie bitte zuerst einen Eintrag aus der Liste.");
const QString TVarsMessages::MsgBelegNr = QStringLiteral("Bitte geben Sie eine maximal 7-stellige Beleg-Nr. ein.");
const QString TVarsMessages::MsgKontenGesperrt = QStringLiteral(
    "Aufgrund der durchgeführten Buchungen konnten einige Konten nicht aktualisiert werden, da sie von einem anderem "
    "Benutzer gesperrt waren. Bitte rufen Sie den \"Register Verwaltung - Konten - Sonstiges\" und \"Kontostände "
    "aktualisieren auf.");
const QString TVarsMessages::MsgNurServer = QStringLiteral(
    "Diese Funktion kann nicht von einem Netzarbeitsplatzrechner durchgeführt werden. Bitte starten Sie diese Funktion "
    "auf dem Server-PC");
const QString TVarsMessages::MsgBuchungGesperrt = QStringLiteral(
    "Die Buchung kann im Moment nicht gespeichert werden, da gerade ein anderer Benutzer bucht. Bitte in einigen "
    "Sekunden wiederholen... ");

int TVarsMessages::MsgDlg(const QString& text, MsgKind kind, int helpContext, MsgButtons buttons)
{
    return domv::MsgDlg(text, kind, buttons, helpContext);
}

int TVarsMessages::MsgDlg(const QString& text, MsgKind kind, MsgButtons buttons, int helpContext)
{
    return domv::MsgDlg(text, kind, buttons, helpContext);
}

int TVarsMessages::TaskMsgDlg(const QString& instruction, const QString& content, int buttonFlags, MsgKind kind,
                              const QString& title)
{
    return domv::TaskMsgDlg(instruction, content, buttonFlags, kind, title);
}

bool TVarsMessages::GridSortToOrderBy(const QList<GridSortColumn>& columns, SortableQuery& dataset)
{
    return domv::GridSortToOrderBy(columns, dataset);
}

}
