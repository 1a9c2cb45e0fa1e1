#include "correspondence/Nachweisliste.h"

#include "core/Messages.h"
#include "core/TVarsRoutines.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"
#include "core/report/ReportOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace domv::Nachweisliste {

Abfrage abfrage(const Filter& f)
{
    Abfrage a;
    QStringList b;
    // An open end counts as the earliest and the latest date the list knows. The
    // whole span (both ends open) asks only for a date, so that the date index is
    // not read over all of the house's records.
    if (!f.von.isValid() && !f.bis.isValid()) {
        b << QStringLiteral("DATUM is not null");
    } else {
        b << QStringLiteral("DATUM >= :DATUMVON and DATUM <= :DATUMBIS");
        a.params.insert(QStringLiteral("DATUMVON"), f.von.isValid() ? f.von : QDate(1900, 1, 1));
        a.params.insert(QStringLiteral("DATUMBIS"), f.bis.isValid() ? f.bis : QDate(9999, 12, 31));
    }
    if (f.eigVorgabe != -1) {
        if (f.zuordnung == Zuordnung::Eigentuemer && f.eigNr > 0) {
            b << QStringLiteral("EIG = :EIG");
            a.params.insert(QStringLiteral("EIG"), f.eigNr);
        } else {
            b << QStringLiteral("EIG is not null");
        }
    }
    if (f.kontaktVorgabe != -1) {
        if (f.zuordnung == Zuordnung::Kontakt && f.kontaktNr > 0) {
            b << QStringLiteral("LIEF = :LIEF");
            a.params.insert(QStringLiteral("LIEF"), f.kontaktNr);
        } else {
            b << QStringLiteral("LIEF is not null");
        }
    }
    if (f.zuordnung == Zuordnung::ObjektEinheit) {
        if (f.onr >= 0) {
            b << QStringLiteral("OBJEKT = :OBJEKT");
            a.params.insert(QStringLiteral("OBJEKT"), f.onr);
            if (f.knr > 0) {
                b << QStringLiteral("KNR = :KNR");
                a.params.insert(QStringLiteral("KNR"), f.knr);
            }
        } else if (!f.alleVerwalter) {
            b << QStringLiteral("OBJEKT in (select ONR from OBJEKTE where VERWNR = :VERWNR)");
            a.params.insert(QStringLiteral("VERWNR"), f.verwNr);
        }
    }
    if (!f.bearbeiter.isEmpty()) {
        b << QStringLiteral("BEARBEITER = :BEARBEITER");
        a.params.insert(QStringLiteral("BEARBEITER"), f.bearbeiter);
    }
    if (f.ordnerNr > 0) {
        b << QStringLiteral("ARCHIV_TREE_NR = :ORDNER");
        a.params.insert(QStringLiteral("ORDNER"), f.ordnerNr);
    }
    if (!f.suche.isEmpty()) {
        // CONTAINING takes the text literally (quotes, "%" and "_" included) and
        // ignores the letter case, in the subject and in the remark.
        b << QStringLiteral("(BETREFF containing :SUCHE or BEMERKUNG containing :SUCHE)");
        a.params.insert(QStringLiteral("SUCHE"), f.suche);
    }
    if (f.gnr > 0) {
        b << QStringLiteral("GNR = :GNR");
        a.params.insert(QStringLiteral("GNR"), f.gnr);
    }
    if (f.nurMitDokument) {
        b << QStringLiteral("DOKUMENT is not null and DOKUMENT <> ''");
        if (f.nurFreigabe)
            b << QStringLiteral("BEWEIG > 0");
    }
    a.bedingung = QStringLiteral(" where ") + b.join(QStringLiteral(" and ")) + QStringLiteral(" order by DATUM desc, ZEIT desc, NR desc");
    return a;
}

QString datumFehler(const QDate& von, const QDate& bis)
{
    if (von.isValid() && bis.isValid() && von > bis)
        return QStringLiteral("\"Datum von\" ist größer als \"Datum bis\". Bitte Eingabe ändern.");
    return {};
}

void oeffnen(TDM_2& dm2, const Filter& f, int nr)
{
    const Abfrage a = abfrage(f);
    dm2.NWTabelleSetzen(TDM_2::NWTabelle::Nachweis, a.bedingung);
    Dataset& ds = dm2.NWIBDataSet;
    ds.clearParams();
    for (auto it = a.params.cbegin(); it != a.params.cend(); ++it)
        ds.setParam(it.key(), it.value());
    ds.open();
    if (nr > 0)
        ds.locate(QStringLiteral("NR"), nr);
}

// ---- Deletes ------------------------------------------------------------------

namespace {
bool imPortal(const QVariant& imweb)
{
    return !imweb.isNull() && imweb.toInt() == 1;
}

void zumEntfernenMarkieren(Database& db, int nr)
{
    db.execute(QStringLiteral("update NACHWEIS set PORTALSTATUS = 4, SYNC = 1 where NR = :NR"), {{QStringLiteral("NR"), nr}});
}

void loeschen(Database& db, int nr)
{
    db.execute(QStringLiteral("delete from NACHWEIS where NR = :NR"), {{QStringLiteral("NR"), nr}});
}
}

bool eintragLoeschen(Database& db, Dataset& ds)
{
    if (!ds.isOpen() || ds.isEmpty() || ds.currentRow() < 0) {
        MsgDlg(kMsgLeer, MsgKind::Information);
        return false;
    }
    const int nr = ds.value(QStringLiteral("NR")).toInt();
    if (MsgDlg(QStringLiteral("Möchten Sie den Eintrag ") + ds.value(QStringLiteral("BETREFF")).toString()
                   + QStringLiteral(" wirklich löschen?"),
               MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
        != mrYes)
        return false;
    if (imPortal(ds.value(QStringLiteral("IMWEB")))) {
        if (MsgDlg(QStringLiteral("Das zugeordnete Dokument dieses Nachweises steht im Internetportal und muss auch gelöscht "
                                  "werden. Bitte starten Sie die Portalanwendung und die Datenübertragung. Danach wird "
                                  "dieser Nachweis automatisch gelöscht. Fortfahren?"),
                   MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
            != mrYes)
            return false;
        UnitOfWork uow(db);
        zumEntfernenMarkieren(db, nr);
        uow.commit();
        return true;
    }
    UnitOfWork uow(db);
    loeschen(db, nr);
    uow.commit();
    return true;
}

bool alleLoeschen(Database& db, Dataset& ds)
{
    if (!ds.isOpen() || ds.isEmpty()) {
        MsgDlg(kMsgLeer, MsgKind::Information);
        return false;
    }
    if (MsgDlg(QStringLiteral("Sind Sie sicher, daß Sie alle angezeigten Einträge wirklich löschen wollen?"),
               MsgKind::Confirmation, MsgButton::OK | MsgButton::Cancel)
        != mrOk)
        return false;
    ds.fetchAll();
    QList<int> portal, andere;
    const int nrSpalte = ds.fieldIndex(QStringLiteral("NR"));
    const int webSpalte = ds.fieldIndex(QStringLiteral("IMWEB"));
    for (int row = 0; row < ds.recordCount(); ++row) {
        const int nr = ds.value(row, nrSpalte).toInt();
        (imPortal(ds.value(row, webSpalte)) ? portal : andere) << nr;
    }
    if (!portal.isEmpty()
        && MsgDlg(QStringLiteral("Zugeordnete Dokument dieser Nachweise (Anz: ") + QString::number(portal.size())
                      + QStringLiteral(" stehen noch im Internetportal und müssen auch gelöscht werden. ")
                      + QStringLiteral("Bitte starten Sie die Portalanwendung und die Datenübertragung. Danach werden "
                                       "diese Nachweise automatisch gelöscht. Fortfahren?"),
                  MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
               != mrYes)
        return false;
    UnitOfWork uow(db);
    for (int nr : portal)
        zumEntfernenMarkieren(db, nr);
    for (int nr : andere)
        loeschen(db, nr);
    uow.commit();
    return true;
}

int nurPortalLoeschen(Database& db, const QList<int>& nummern)
{
    int geaendert = 0;
    UnitOfWork uow(db);
    for (int nr : nummern) {
        const SqlParams p{{QStringLiteral("NR"), nr}};
        geaendert += db.execute(QStringLiteral("update NACHWEIS set SYNC = 1, PORTALSTATUS = 3 where NR = :NR and BEWEIG > 0 "
                                               "and IMWEB = 1"),
                                p);
        geaendert += db.execute(QStringLiteral("update NACHWEIS set PORTALSTATUS = null, BEWEIG = null, SYNC = null, "
                                               "PORTALKATEGORIE = null, PORTALDOKUMENT = null, ENR = null, BEWEIG_ID = null, "
                                               "PC_NAME = null where NR = :NR and BEWEIG > 0 and (IMWEB is null or IMWEB <> 1)"),
                                p);
    }
    uow.commit();
    return geaendert;
}

// ---- Resubmission ------------------------------------------------------------

QString naechsterKopiename(const QString& text)
{
    if (text.isEmpty())
        return QStringLiteral("(1)");
    const int auf = text.indexOf(u'(');
    const int zu = text.indexOf(u')');
    if (auf < 0 || zu < 0) {
        const int punkt = text.indexOf(u'.');
        if (punkt < 0)
            return text + QStringLiteral("(1)");
        return text.left(punkt) + QStringLiteral("(1)") + text.mid(punkt);
    }
    // One or two digits before ")": that number in brackets raised by one.
    int ziffern = 0;
    while (ziffern < 2 && zu - 1 - ziffern >= 0 && text.at(zu - 1 - ziffern).isDigit())
        ++ziffern;
    const bool nochEineZiffer = zu - 1 - ziffern >= 0 && text.at(zu - 1 - ziffern).isDigit();
    if (ziffern > 0 && !nochEineZiffer) {
        const QString alt = text.mid(zu - ziffern, ziffern);
        QString neu = text;
        neu.replace(u'(' + alt + u')', u'(' + QString::number(alt.toInt() + 1) + u')');
        return neu;
    }
    return text.left(auf) + QStringLiteral("(1)") + text.mid(auf);
}

QString freierKopiepfad(const QString& pfad)
{
    const QFileInfo fi(pfad);
    QString name = naechsterKopiename(fi.fileName());
    const QDir ordner = fi.absoluteDir();
    // A bracketed number beyond two digits is no longer raised; the search stops there.
    for (int i = 0; i < 10000 && QFileInfo::exists(ordner.filePath(name)); ++i) {
        const QString weiter = naechsterKopiename(name);
        if (weiter == name)
            break;
        name = weiter;
    }
    return ordner.filePath(name);
}

int satzKopieren(Database& db, int nr, const QDateTime& jetzt, const QString* dokument)
{
    Query alt(db, QStringLiteral("select DATUM, ZEIT, BETREFF, KNR, OBJEKT, LIEF, EIG, BEARBEITER, KATEGORIE, BEMERKUNG, "
                                 "GEAENDERT, GEAENDERTVON, DOKUMENT, ARCHIV_TREE_NR from NACHWEIS where NR = :NR"));
    alt.bind(QStringLiteral("NR"), nr);
    alt.exec();
    if (!alt.next())
        return 0;
    auto link = [&alt](const char* feld) {
        const QVariant v = alt.value(QString::fromLatin1(feld));
        return v.isNull() || v.toInt() == 0 ? QVariant() : v;
    };
    UnitOfWork uow(db);
    const int neu = int(db.genId(QStringLiteral("NACHWEIS_NR_GEN")));
    db.execute(QStringLiteral("insert into NACHWEIS (NR, DATUM, ZEIT, WOTAG, BETREFF, KNR, OBJEKT, LIEF, EIG, BEARBEITER, "
                              "KATEGORIE, BEMERKUNG, GEAENDERT, GEAENDERTVON, DOKUMENT, ARCHIV_TREE_NR, ERLEDIGT) values "
                              "(:NR, :DATUM, :ZEIT, :WOTAG, :BETREFF, :KNR, :OBJEKT, :LIEF, :EIG, :BEARBEITER, :KATEGORIE, "
                              ":BEMERKUNG, :GEAENDERT, :GEAENDERTVON, :DOKUMENT, :ARCHIV, 'N')"),
               {{QStringLiteral("NR"), neu},
                {QStringLiteral("DATUM"), jetzt.date()},
                {QStringLiteral("ZEIT"), QTime(jetzt.time().hour(), jetzt.time().minute(), jetzt.time().second())},
                {QStringLiteral("WOTAG"), report::weekdayShort(jetzt.date())},
                {QStringLiteral("BETREFF"), naechsterKopiename(alt.value(QStringLiteral("BETREFF")).toString()).left(80)},
                {QStringLiteral("KNR"), link("KNR")},
                {QStringLiteral("OBJEKT"), link("OBJEKT")},
                {QStringLiteral("LIEF"), link("LIEF")},
                {QStringLiteral("EIG"), link("EIG")},
                {QStringLiteral("BEARBEITER"), alt.value(QStringLiteral("BEARBEITER"))},
                {QStringLiteral("KATEGORIE"), alt.value(QStringLiteral("KATEGORIE"))},
                {QStringLiteral("BEMERKUNG"), alt.value(QStringLiteral("BEMERKUNG"))},
                {QStringLiteral("GEAENDERT"), alt.value(QStringLiteral("GEAENDERT"))},
                {QStringLiteral("GEAENDERTVON"), alt.value(QStringLiteral("GEAENDERTVON"))},
                {QStringLiteral("DOKUMENT"), dokument ? QVariant(*dokument) : alt.value(QStringLiteral("DOKUMENT"))},
                {QStringLiteral("ARCHIV"), alt.value(QStringLiteral("ARCHIV_TREE_NR"))}});
    uow.commit();
    return neu;
}

int satzMitDokumentKopieren(Database& db, int nr, const QDateTime& jetzt)
{
    const QString quelle = db.scalar(QStringLiteral("select DOKUMENT from NACHWEIS where NR = :NR"), {{QStringLiteral("NR"), nr}})
                               .toString();
    if (quelle.isEmpty()) {
        MsgDlg(kMsgKeinDokument, MsgKind::Information);
        return 0;
    }
    if (!QFileInfo::exists(quelle)) {
        MsgDlg(kMsgVerschoben, MsgKind::Information);
        return 0;
    }
    const QString ziel = freierKopiepfad(quelle);
    QFile datei(quelle);
    // QFile::copy never replaces an existing file.
    if (QFileInfo::exists(ziel) || !datei.copy(ziel)) {
        MsgDlg(QStringLiteral("Das Dokument konnte nicht nach ") + QDir::toNativeSeparators(ziel)
                   + QStringLiteral(" kopiert werden.\r\r") + datei.errorString(),
               MsgKind::Error);
        return 0;
    }
    try {
        return satzKopieren(db, nr, jetzt, &ziel);
    } catch (...) {
        QFile::remove(ziel);
        throw;
    }
}

// ---- Preview and documents -----------------------------------------------------

bool aufTextSeite(const QString& pfad)
{
    const QString endung = QFileInfo(pfad).suffix().toUpper();
    return endung == u"TXM" || endung == u"DOC" || endung == u"DOCX" || endung == u"RTF" || endung == u"TXT";
}

int zoomAusEinstellung(int gespeichert)
{
    return gespeichert < 10 || gespeichert > 400 ? 100 : gespeichert;
}

QString oeffnenFehler(const QString& pfad)
{
    if (pfad.trimmed().isEmpty())
        return kMsgKeinDokument;
    const QFileInfo fi(pfad);
    if (!fi.exists() || !fi.isFile())
        return kMsgVerschoben;
    return startetProgramm(pfad) ? kMsgProgramm : QString();
}

bool startetProgramm(const QString& pfad)
{
    static const QStringList ausfuehrbar = {
        QStringLiteral("EXE"),  QStringLiteral("COM"), QStringLiteral("BAT"),      QStringLiteral("CMD"),
        QStringLiteral("SH"),   QStringLiteral("BASH"), QStringLiteral("PS1"),     QStringLiteral("VBS"),
        QStringLiteral("JS"),   QStringLiteral("PY"),  QStringLiteral("PL"),       QStringLiteral("RB"),
        QStringLiteral("JAR"),  QStringLiteral("MSI"), QStringLiteral("DESKTOP"),  QStringLiteral("APPIMAGE"),
        QStringLiteral("RUN"),  QStringLiteral("BIN"), QStringLiteral("LNK"),      QStringLiteral("SCR"),
        QStringLiteral("PIF"),  QStringLiteral("CPL"), QStringLiteral("HTA"),      QStringLiteral("WSF")};
    const QFileInfo fi(pfad);
    if (ausfuehrbar.contains(fi.suffix().toUpper()) || (fi.isFile() && fi.isExecutable()))
        return true;
    // A script without ending is known by its first bytes.
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) && f.read(2) == "#!";
}

// ---- Export ---------------------------------------------------------------------

QStringList sichtbareFelder(const Dataset& ds)
{
    QStringList felder;
    for (const QString& f : ds.fieldNames())
        if (ds.isFieldVisible(f))
            felder << f;
    return felder;
}

bool exportieren(const Dataset& ds, const QString& ordner)
{
    return TVarsRoutines::ExportListCSV(ds, QStringLiteral("NACHWEISE.CSV"), ordner, sichtbareFelder(ds));
}

}
