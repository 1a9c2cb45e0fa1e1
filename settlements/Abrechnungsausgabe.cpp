/*
 * Runs the lines of a target list through one output channel: ausgeben() picks the lines with
 * IsEntryForChannel(), gets the prepared document from the source, and prints it or writes a PDF,
 * which is filed as evidence or kept as an attachment. For a line naming an owner person, the
 * source's vorher and nachher hooks swap that person's address into the NKMASTER row and back out,
 * with document and row read in between. Database changes share one unit of work, committed at the
 * end; attachment files lie outside it and are deleted separately when a run is cancelled or
 * fails.
 */
#include "settlements/Abrechnungsausgabe.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "core/report/ReportOutput.h"
#include "settlements/Abrechnungsauswahl.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <memory>
#include <stdexcept>

namespace domv {

namespace {

const QString kZweiTabs = QStringLiteral("\t\t");

QString text(const QVariantMap& m, const char* name) { return m.value(QLatin1String(name)).toString().trimmed(); }
QDate datum(const QVariantMap& m, const char* name) { return m.value(QLatin1String(name)).toDate(); }

}

const QStringList& Abrechnungsausgabe::adressSpalten()
{
    static const QStringList spalten = {QStringLiteral("STRASSE"), QStringLiteral("PLZ_ORT"), QStringLiteral("ADR_1"),
                                        QStringLiteral("ADR_2"),   QStringLiteral("BRIEF_ANREDE"), QStringLiteral("ANREDE"),
                                        QStringLiteral("NAME"),    QStringLiteral("NAME_2")};
    return spalten;
}

Abrechnungsausgabe::Quelle Abrechnungsausgabe::nkmasterQuelle(Database& db, int onr, std::function<report::ReportDocument(int knr)> dokument)
{
    static const QString kSpalten = QStringLiteral("STRASSE, PLZ_ORT, ADR_1, ADR_2, BRIEF_ANREDE, ANREDE, NAME, NAME_2");
    static const QString kSchreiben = QStringLiteral("update NKMASTER set STRASSE=:STRASSE, PLZ_ORT=:PLZ_ORT, ADR_1=:ADR_1, ADR_2=:ADR_2, "
                                                     "BRIEF_ANREDE=:BRIEF_ANREDE, ANREDE=:ANREDE, NAME=:NAME, NAME_2=:NAME_2 "
                                                     "where ONR=:IONR and KNR=:IKNR");
    // Once per settlement of a run: the statement stays prepared with the connection.
    auto zeile = [&db, onr](int knr) {
        Query& q = db.prepared(QStringLiteral("select * from NKMASTER where ONR=:IONR and KNR=:IKNR"));
        q.bind(QStringLiteral("IONR"), onr);
        q.bind(QStringLiteral("IKNR"), knr);
        q.exec();
        QVariantMap m;
        if (q.next())
            for (int i = 0; i < q.columnCount(); ++i)
                m.insert(q.columnName(i), q.value(i));
        q.close();
        return m;
    };
    auto schreiben = [&db, onr](int knr, const QVariantMap& werte) {
        SqlParams p{{QStringLiteral("IONR"), onr}, {QStringLiteral("IKNR"), knr}};
        // A null stays null instead of becoming an empty text; other values are cut to 80
        // characters.
        for (const QString& s : adressSpalten())
            p.insert(s, werte.value(s).isNull() ? QVariant() : QVariant(werte.value(s).toString().left(80)));
        db.execute(kSchreiben, p);
    };
    // The account's own address block while a co-owner's stands in the row.
    auto gemerkt = std::make_shared<QMap<int, QVariantMap>>();
    Quelle q;
    q.zeile = zeile;
    q.dokument = std::move(dokument);
    // vorher and nachher hold the same map through the shared pointer, so it lives as long as
    // either of them. db is held by reference and must outlive the source.
    q.vorher = [&db, onr, gemerkt, schreiben](int knr, int eignr) {
        if (knr <= 200000)
            return;
        Query alt(db, QStringLiteral("select ") + kSpalten + QStringLiteral(" from NKMASTER where ONR=:IONR and KNR=:IKNR"));
        alt.bind(QStringLiteral("IONR"), onr);
        alt.bind(QStringLiteral("IKNR"), knr);
        alt.exec();
        if (!alt.next())
            return;
        QVariantMap eigen;
        for (const QString& s : adressSpalten())
            eigen.insert(s, alt.value(s));
        // The aliases strip the leading E from the EIGADR columns; the map handed to
        // FillNKMasterAddress is keyed by these names.
        Query a(db, QStringLiteral("select ENAME as NAME, ENAME2 as NAME2, EANREDE as ANREDE, EANREDE2 as ANREDE2, EVNAME as VNAME, "
                                   "EVNAME2 as VNAME2, ESTR as STR, EPLZORT as PLZORT, EBRIEFAN as BRIEFAN, EBRIEFAN2 as BRIEFAN2, "
                                   "ETITEL as TITEL, ETITEL2 as TITEL2, EFAX as FAX, EEMAIL as EMAIL, FAX_JA, EMAIL_JA "
                                   "from EIGADR where EIGNR=:NR"));
        a.bind(QStringLiteral("NR"), eignr);
        a.exec();
        if (!a.next())
            return;
        QVariantMap person;
        for (int i = 0; i < a.columnCount(); ++i)
            person.insert(a.columnName(i), a.value(i).toString().trimmed());
        // Starts from the account's own block, so a column that FillNKMasterAddress does not set
        // keeps the account's value.
        QVariantMap neu = eigen;
        TMain_DM::FillNKMasterAddress(person, neu);
        schreiben(knr, neu);
        // Noted only after the write went through, so nachher puts back just the rows that were
        // really changed.
        gemerkt->insert(knr, eigen);
    };
    q.nachher = [gemerkt, schreiben](int knr, int) {
        const auto it = gemerkt->constFind(knr);
        // No entry means vorher returned early, for a tenant account or a missing row, and nothing
        // has to be restored.
        if (it == gemerkt->constEnd())
            return;
        schreiben(knr, *it);
        gemerkt->erase(it);
    };
    return q;
}

QString Abrechnungsausgabe::ergebnisSql(int art)
{
    return art == 2 ? QStringLiteral("select * from NKMASTER where ONR=:IONR and KNR>200000 order by KNR")
                    : QStringLiteral("select * from NKMASTER where ONR=:IONR order by KNR");
}

QStringList Abrechnungsausgabe::zielListeAusErgebnissen(const QList<QVariantMap>& zeilen, int sendenAn)
{
    QStringList ziel;
    for (const QVariantMap& m : zeilen)
        ziel << text(m, "KNRSTR") + u' ' + text(m, "KBEZ")
                    + Abrechnungsauswahl::sendeZusatz(sendenAn, text(m, "EMAIL"), true, text(m, "FAX"), true);
    return ziel;
}

Abrechnungsausgabe::Abrechnungsausgabe(Database& db, Quelle quelle)
    : m_db(db)
    , m_quelle(std::move(quelle))
{
}

int Abrechnungsausgabe::kanalDerZeile(const QString& zeile)
{
    // Text after the two tabs is cut off first, so an owner number there has no say in the
    // channel.
    const QString z = ohnePerson(zeile);
    if (z.contains(QLatin1String("Fax: ")) && z.contains(u'>'))
        return Fax;
    if (z.contains(u'@') && z.contains(u'>'))
        return EMail;
    return Druck;
}

QString Abrechnungsausgabe::ohnePerson(const QString& zeile)
{
    const int i = zeile.indexOf(kZweiTabs);
    return i < 0 ? zeile : zeile.left(i);
}

bool Abrechnungsausgabe::IsEntryForChannel(int kanal, const QString& zeile, int& knr, int& eignr)
{
    // A channel other than the four of Kanal takes no line, and on a refusal knr and eignr keep
    // the caller's values.
    const bool nimmt = kanal == Nachweis || ((kanal == Druck || kanal == EMail || kanal == Fax) && kanalDerZeile(zeile) == kanal);
    if (!nimmt)
        return false;
    knr = Abrechnungsauswahl::kontoDerZeile(zeile);
    eignr = -1;
    const int i = zeile.indexOf(kZweiTabs);
    if (i >= 0) {
        bool ok = false;
        // Two tabs followed by 17 give eignr 17; a 0, a negative number or text that is no number
        // leaves -1, and the line goes out with the account's own address.
        const int nr = zeile.mid(i + kZweiTabs.size()).trimmed().toInt(&ok);
        if (ok && nr > 0)
            eignr = nr;
    }
    return true;
}

QString Abrechnungsausgabe::CleanFileNamePart(const QString& text) { return report::cleanFileNamePart(text); }

QString Abrechnungsausgabe::Dokumentwort(int art, int knr)
{
    switch (art) {
    case 1:
        return QStringLiteral("NK-Abrechnung");
    case 2:
        return knr > 199999 ? QStringLiteral("WEG-Abrechnung") : QStringLiteral("NK-Abrechnung");
    case 3:
        return QStringLiteral("WEG-Abrechnung");
    case 4:
    case 5:
        return QStringLiteral("Wirtschaftsplan");
    case 10:
        return QStringLiteral("Heizkostenabrechnung");
    case 200:
        return QStringLiteral("Haushaltsnahe_Dienstleistungen");
    default:
        return {};
    }
}

Abrechnungsausgabe::PdfName Abrechnungsausgabe::BuildSettlementPdfName(const QString& wort, const QVariantMap& zeile,
                                                                       const QString& listenZeile, const QString& nachweisPfad,
                                                                       const QDateTime& jetzt)
{
    const QString knrStr = text(zeile, "KNRSTR");
    const QString name = text(zeile, "NAME");
    const QDate von = datum(zeile, "IHRABRVON");
    const QDate bis = datum(zeile, "IHRABRBIS");
    PdfName n;
    // The subject takes the year of the last day: a period from July 2023 to June 2024 is named
    // 2024.
    n.betreff = wort + u' ' + bis.toString(QStringLiteral("yyyy")) + u' ' + knrStr + u' ' + name;
    n.bemerkung = QStringLiteral("Für:\r\r") + ohnePerson(listenZeile) + QStringLiteral("\r\rAbrechnungszeitraum: ")
                  + von.toString(QStringLiteral("dd.MM.yy")) + QStringLiteral(" bis ") + bis.toString(QStringLiteral("dd.MM.yy"));
    // For January to December 2023, made at 14:07, the name holds "0123_bis_1223" and ends in
    // "_1407.pdf". Account and name are free text from the row, so these two are cleaned.
    const QString datei = wort + u'_' + CleanFileNamePart(knrStr) + u'_' + CleanFileNamePart(name) + u'_'
                          + von.toString(QStringLiteral("MMyy")) + QStringLiteral("_bis_") + bis.toString(QStringLiteral("MMyy"))
                          + QStringLiteral("_erstellt_am_") + jetzt.date().toString(QStringLiteral("yy-MM-dd")) + u'_'
                          + jetzt.time().toString(QStringLiteral("hhmm")) + QStringLiteral(".pdf");
    n.pfad = QDir(nachweisPfad).filePath(datei);
    return n;
}

QString Abrechnungsausgabe::freierPfad(const QString& pfad) { return report::freeFilePath(pfad); }

QString Abrechnungsausgabe::portalKategorie(int art, int knr)
{
    // Heating is tested before the side of the account, so tenants and owners get the same
    // category for it.
    if (art == 10)
        return QStringLiteral("Heizkostenabrechnung");
    if (knr <= 199999)
        return QStringLiteral("Nebenkostenabrechnung");
    return art == 4 || art == 5 ? QStringLiteral("Wirtschaftsplan") : QStringLiteral("Hausgeldabrechnung");
}

QString Abrechnungsausgabe::portalDokument(int art, const QString& kategorie, const QDate& abrVon)
{
    // The year is that of the period's first day: July 2023 to June 2024 gives 2023.
    const QString jahr = abrVon.toString(QStringLiteral("yyyy"));
    if (art == 200)
        return QStringLiteral("Ausweis Haushaltsnahe Dienstleistungen ") + jahr + QStringLiteral(".pdf");
    return kategorie + u' ' + jahr + QStringLiteral(".pdf");
}

QString Abrechnungsausgabe::ueberschrift(int kanal, bool heizkosten)
{
    if (kanal == Nachweis)
        return heizkosten ? QStringLiteral("Nachweise (PDF) werden erstellt...") : QStringLiteral("Einzelnachweise (PDF) werden erstellt...");
    if (kanal == Druck)
        return QStringLiteral("Einzelabrechnung wird gedruckt...");
    return QStringLiteral("Einzelabrechnung (PDF) wird erstellt...");
}

int Abrechnungsausgabe::anzahlFuer(int kanal, const QStringList& ziel)
{
    // Uses the same test as the loop in ausgeben(), so the maximum of the progress window matches
    // the steps of a run that goes through.
    int n = 0;
    for (const QString& z : ziel) {
        int knr = 0, eignr = -1;
        if (IsEntryForChannel(kanal, z, knr, eignr))
            ++n;
    }
    return n;
}

Abrechnungsausgabe::Ergebnis Abrechnungsausgabe::ausgeben(const Auftrag& a)
{
    Ergebnis e;
    const bool pdf = a.kanal != Druck;
    if (fortschritt.start)
        fortschritt.start(ueberschrift(a.kanal, a.heizkosten), anzahlFuer(a.kanal, a.ziel));
    if (pdf && !a.nachweisPfad.isEmpty())
        QDir().mkpath(a.nachweisPfad);

    // The guard spans the whole loop, so the address swaps and evidence records of one line share
    // the fate of all the others; files on disk are outside it.
    UnitOfWork uow(m_db);
    bool gescheitert = false;
    for (const QString& zeile : a.ziel) {
        int knr = 0, eignr = -1;
        if (!IsEntryForChannel(a.kanal, zeile, knr, eignr))
            continue;
        const QString kurz = ohnePerson(zeile);
        if (fortschritt.status)
            fortschritt.status(kurz);
        // Both hooks must be there, otherwise an address could be swapped in and never put back.
        const bool person = eignr > 0 && m_quelle.vorher && m_quelle.nachher;
        try {
            if (person)
                m_quelle.vorher(knr, eignr);
            // Has to come after vorher, so that the document is prepared with the co-owner's
            // address.
            const report::ReportDocument doc = m_quelle.dokument(knr);
            if (!pdf) {
                if (drucken && !drucken(doc))
                    throw std::runtime_error("Der Bericht konnte nicht gedruckt werden. Bitte prüfen Sie den Drucker.");
                ++e.anzahl;
            } else {
                // Read while the person's address is in the row, so the NAME in subject and file
                // name is that person's.
                const QVariantMap ergebnis = m_quelle.zeile(knr);
                const QString wort = a.heizkosten ? QStringLiteral("Heizkostenabrechnung") : Dokumentwort(a.art, knr);
                const PdfName name = BuildSettlementPdfName(wort, ergebnis, zeile, a.nachweisPfad, uhr());
                const QString pfad = freierPfad(name.pfad);
                QString fehler;
                // A failed write is turned into an exception so that it ends the run the same way
                // as an error from the source or the database.
                if (!doc.writePdf(pfad, &fehler))
                    throw std::runtime_error(fehler.toStdString());
                // Listed before the record is filed: if fileEvidence throws, the PDF stays on disk
                // and is still reported.
                e.dateien << pfad;
                if (a.kanal == Nachweis) {
                    report::EvidenceRecord r;
                    r.betreff = name.betreff;
                    r.bemerkung = name.bemerkung;
                    r.dokument = pfad;
                    r.objekt = a.onr;
                    r.knr = knr;
                    r.archivTreeNr = a.archiv;
                    const QDateTime jetzt = uhr();
                    r.datum = jetzt.date();
                    r.zeit = jetzt.time();
                    // portalKategorie gets 10 for heating whatever a.art holds; the document name
                    // then stays at the record's default.
                    if (a.portal) {
                        r.beweig = portalBewEig(knr);
                        r.portalKategorie = portalKategorie(a.heizkosten ? 10 : a.art, knr);
                        if (!a.heizkosten)
                            r.portalDokument = portalDokument(a.art, r.portalKategorie, a.abrVon);
                    }
                    e.nachweise << report::fileEvidence(m_db, r);
                } else {
                    e.anhaenge << pfad;
                }
                // Appended in step with anhaenge on the e-mail and fax channels, so recipient i
                // belongs to attachment i.
                e.empfaenger << zeile;
                ++e.anzahl;
            }
            // If restoring the address fails, the run counts as failed and the swapped address is
            // undone with the rest.
            if (person)
                m_quelle.nachher(knr, eignr);
        } catch (const std::exception& ex) {
            // Both texts go in by one arg() call, so a "%2" inside the person's name is not taken
            // for a placeholder.
            e.fehler = QStringLiteral("Die Abrechnung für %1 konnte nicht erstellt werden.\r%2").arg(kurz, QString::fromUtf8(ex.what()));
            gescheitert = true;
        }
        if (gescheitert)
            break;
        if (fortschritt.weiter)
            fortschritt.weiter();
        // Asked once a line is complete, so no settlement stops halfway; a cancel noticed after
        // the last line still undoes the whole run.
        if (fortschritt.abgebrochen && fortschritt.abgebrochen()) {
            e.abgebrochen = true;
            break;
        }
    }
    if (fortschritt.ende)
        fortschritt.ende();

    if (e.abgebrochen || gescheitert) {
        // The files that would have been sent go; evidence files stay as they are.
        for (const QString& f : std::as_const(e.anhaenge))
            QFile::remove(f);
        if (a.kanal == EMail || a.kanal == Fax)
            for (const QString& f : std::as_const(e.anhaenge))
                e.dateien.removeAll(f);
        e.anhaenge.clear();
        e.empfaenger.clear();
        e.nachweise.clear();
        e.anzahl = 0;
        return e; // the guard undoes the run's records and address changes
    }
    // Reached also when no line matched the channel; the result is then empty with a count of 0.
    uow.commit();
    return e;
}

}
