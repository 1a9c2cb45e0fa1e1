/*
 * Checks whether an evidence document may be published and turns the user's choice into portal
 * marks in a dataset's edit buffer. pruefen() validates the input and may rewrite the portal name
 * on the way. gespeichert() takes a snapshot of the stored publication, and markieren() compares
 * it with the new choice and writes through setzen() or leeren(). The snapshot has to be taken
 * before the buffer is changed, because setzen() overwrites the same columns it is read from. Only
 * the buffer is touched here; posting it is left to the caller.
 */
#include "correspondence/Nachweisportal.h"

#include "core/db/Dataset.h"
#include "core/report/ReportOutput.h"

#include <QFileInfo>

namespace domv::Nachweisportal {

const QStringList& kategorien(int publikum)
{
    static const QStringList eigentuemer = {
        QStringLiteral("Adressen u. Tel.-Nr."), QStringLiteral("Bescheide"), QStringLiteral("Beschlusssammlung"),
        QStringLiteral("Berichte und Mietkautionen"), QStringLiteral("Buchhaltung"), QStringLiteral("Eigentümerversammlung"),
        QStringLiteral("Energieausweis"), QStringLiteral("Formulare"), QStringLiteral("Fotos"),
        QStringLiteral("Gerichtsverfahren"), QStringLiteral("Grundrisspläne"), QStringLiteral("Gutachten"),
        QStringLiteral("Handwerkerangebote"), QStringLiteral("Hausgeldabrechnung"), QStringLiteral("Hausabrechnung"),
        QStringLiteral("Hausordnung"), QStringLiteral("Hausreinigung"), QStringLiteral("Heizkostenabrechnung"),
        QStringLiteral("Mieterbestandsliste"), QStringLiteral("Mietverträge"), QStringLiteral("Rücklagenentwicklung"),
        QStringLiteral("Schriftverkehr Mieter"), QStringLiteral("Sicherheitseinrichtungen"),
        QStringLiteral("Teilungserklärung"), QStringLiteral("Terminpläne"), QStringLiteral("Urlaubsvertretung"),
        QStringLiteral("Versicherungsscheine"), QStringLiteral("Verwaltervertrag"), QStringLiteral("Vorlagen"),
        QStringLiteral("WEG-Recht"), QStringLiteral("Wirtschaftsplan"), QStringLiteral("Sonstiges")};
    static const QStringList bewohner = {
        QStringLiteral("Adressen u. Tel.Nr."), QStringLiteral("Bescheide"), QStringLiteral("Energieausweis"),
        QStringLiteral("Formulare"), QStringLiteral("Gerichtsverfahren"), QStringLiteral("Grundrisspläne"),
        QStringLiteral("Gutachten"), QStringLiteral("Handwerkerangebote"), QStringLiteral("Hausordnung"),
        QStringLiteral("Hausreinigung"), QStringLiteral("Heizkostenabrechnung"), QStringLiteral("Müllabfuhr"),
        QStringLiteral("Nebenkostenabrechnung"), QStringLiteral("Sicherheitseinrichtungen"), QStringLiteral("Terminpläne"),
        QStringLiteral("Urlaubsvertretung"), QStringLiteral("Versicherungsscheine"), QStringLiteral("Verwaltervertrag"),
        QStringLiteral("Vorlagen"), QStringLiteral("Sonstiges")};
    // Any value other than kBewohner, 0 included, gets the owners' list. Both lists are function
    // statics, so the returned reference stays valid after the call.
    return publikum == kBewohner ? bewohner : eigentuemer;
}

int publikumFuerHaus(int hausArt, int gespeichert)
{
    if (hausArt == 0)
        return kBewohner;
    if (hausArt == 1)
        return kEigentuemer;
    // Reached for every kind other than 0 and 1. A record that was never published passes 0 here
    // and so starts with the owners, while one stored for residents stays with them.
    return gespeichert > 0 ? gespeichert : kEigentuemer;
}

namespace {
// Only the text after the last dot counts, in any letter case: "Plan.v2.pdf" passes, "scan.jpeg"
// does not.
bool pdfOderJpg(const QString& name)
{
    const QString e = QFileInfo(name).suffix().toUpper();
    return e == u"PDF" || e == u"JPG";
}
}

QString voraussetzungFehler(const QString& dokument, int onr, bool* portalnameLeeren)
{
    // Reset first, so a caller that reuses its flag never sees the result of an earlier check.
    if (portalnameLeeren)
        *portalnameLeeren = false;
    if (dokument.trimmed().isEmpty())
        return kMsgOhneDokument;
    if (onr <= 0)
        return kMsgOhneObjekt;
    // Checked last, so the flag to clear the portal name is raised only when document and house
    // are already in order and the type alone is the obstacle.
    if (!pdfOderJpg(dokument)) {
        if (portalnameLeeren)
            *portalnameLeeren = true;
        return kMsgDokumenttyp;
    }
    return {};
}

QString mitEndung(const QString& portalname, const QString& dokument)
{
    // A name already ending in PDF or JPG is returned unchanged, which makes a second call
    // harmless: "Grundriss" with "plan.pdf" becomes "Grundriss.pdf" and then stays so. Other dots
    // do not count as an ending, so "Stand 1.2" becomes "Stand 1.2.pdf".
    if (pdfOderJpg(portalname))
        return portalname;
    const QString endung = QFileInfo(dokument).suffix();
    return endung.isEmpty() ? portalname : portalname + u'.' + endung;
}

bool unerlaubteZeichen(const QString& portalname)
{
    // Control characters such as tab and line break fall under the first condition. An empty name
    // passes, so emptiness has to be tested separately, as pruefen() does.
    for (QChar c : portalname)
        if (c < QChar(u' ') || QStringLiteral("\\/:*?\"<>|").contains(c))
            return true;
    return false;
}

// Runs the checks in stages: folder, then publication, then date. A failed stage returns at once,
// so the date is only examined when everything before it held. Without publishing, category,
// document, portal name and unit are not looked at. The input is taken by reference because the
// portal name may be cleared or completed.
Pruefung pruefen(Eingabe& e)
{
    Pruefung p;
    // The folder counts only while its control is visible; a hidden one cannot block the save.
    if (e.ordnerSichtbar && e.ordnerNr <= 0) {
        p.meldungen << QStringLiteral("Bitte einen Ordner auswählen.");
        p.feld = QStringLiteral("Ordner");
        return p;
    }
    if (e.veroeffentlichen) {
        // One chain, so at most one message comes from it, and the ending is added only when every
        // link held. The order matters: the document's type is settled before the name is judged,
        // because a refused type empties the name.
        if (e.kategorie.isEmpty()) {
            p.meldungen << QStringLiteral("Sie möchten das Dokument im Internet veröffentlichen. Bitte eine Kategorie auswählen.");
            p.feld = QStringLiteral("Kategorie");
        } else if (const QString v = voraussetzungFehler(e.dokument, e.onr, &p.portalnameLeeren); !v.isEmpty()) {
            // feld stays empty here unless the unit check below sets it, so these messages name no
            // control to focus.
            p.meldungen << v;
            if (p.portalnameLeeren)
                e.portalname.clear();
        } else if (e.portalname.trimmed().isEmpty()) {
            p.meldungen << QStringLiteral("Geben Sie eine Bezeichnung für das Dokument im Internet ein.");
            p.feld = QStringLiteral("Portalname");
        } else if (unerlaubteZeichen(e.portalname)) {
            p.meldungen << QStringLiteral("Die Zeichen: \r\r\\ / : * \" < > | \r\rsind unerlaubte Zeichen für einen Dateinamen "
                                          "(Bezeichnung des Dokuments im Internet). Bitte ändern.");
            p.feld = QStringLiteral("Portalname");
        } else {
            // Written back even if the unit check below still fails. The next attempt then starts
            // with the completed name, which mitEndung() leaves alone.
            e.portalname = mitEndung(e.portalname, e.dokument);
        }
        // The unit's side is checked even after an earlier failure, so a second message may follow.
        if (e.knr > 0) {
            // Account numbers carry the side: tenants lie above 100000, owners above 200000.
            // Account 200500 with the residents' audience is refused here, account 100500 with the
            // owners' audience in the other branch. If the chain above also failed, feld is
            // overwritten and the focus goes to the unit.
            if (e.publikum == kBewohner && e.knr > 200000) {
                p.meldungen << QStringLiteral("Sie möchten ein Dokument im Portal für einen Bewohner veröffentlichen. Wählen "
                                              "Sie bitte bei \"Einheit:\" einen Bewohner aus.");
                p.feld = QStringLiteral("Einheit");
            } else if (e.publikum == kEigentuemer && e.knr < 200000) {
                p.meldungen << QStringLiteral("Sie möchten ein Dokument im Portal für einen Eigentümer veröffentlichen. Wählen "
                                              "Sie bitte bei \"Einheit:\" einen Eigentümer aus.");
                p.feld = QStringLiteral("Einheit");
            }
        }
        if (!p.meldungen.isEmpty())
            return p;
    }
    if (!e.datum.isValid()) {
        p.meldungen << QStringLiteral("Bitte ein Datum eingeben!");
        p.feld = QStringLiteral("Datum");
        // Set for the date only; all other messages leave the flag false.
        p.fehlerArt = true;
    }
    return p;
}

Publikation gespeichert(const Dataset& ds)
{
    Publikation p;
    const QVariant beweig = ds.value(QStringLiteral("BEWEIG"));
    // A null BEWEIG means no publication was stored, so the defaults go back (beweig 0, ids -1)
    // and the remaining columns are not read.
    if (beweig.isNull())
        return p;
    // Null becomes -1, the same "none" that Auswahl uses, so that markieren() can compare the two
    // directly. oderLeer() is the way back.
    auto zahl = [&ds](const char* feld) {
        const QVariant v = ds.value(QString::fromLatin1(feld));
        return v.isNull() ? -1 : v.toInt();
    };
    p.beweig = beweig.toInt();
    p.kategorie = ds.value(QStringLiteral("PORTALKATEGORIE")).toString();
    p.portalDokument = ds.value(QStringLiteral("PORTALDOKUMENT")).toString();
    p.onr = zahl("OBJEKT");
    p.knr = zahl("KNR");
    p.enr = zahl("ENR");
    p.dokument = ds.value(QStringLiteral("DOKUMENT")).toString();
    p.beweigId = zahl("BEWEIG_ID");
    return p;
}

namespace {
QVariant oderLeer(int v)
{
    return v == -1 ? QVariant() : QVariant(v);
}

// Writes one complete set of portal marks for any status. markieren() passes the stored values for
// a withdrawal and the chosen ones otherwise. SYNC is set to 1 in each case.
void setzen(Dataset& ds, int status, int onr, int knr, const QString& dokument, const QString& portalname,
            const QString& kategorie, int publikum, int beweigId, const QString& pcName)
{
    ds.setValue(QStringLiteral("OBJEKT"), oderLeer(onr));
    ds.setValue(QStringLiteral("PORTALSTATUS"), status);
    ds.setValue(QStringLiteral("SYNC"), 1);
    ds.setValue(QStringLiteral("PORTALKATEGORIE"), kategorie);
    ds.setValue(QStringLiteral("PORTALDOKUMENT"), portalname);
    ds.setValue(QStringLiteral("BEWEIG"), publikum);
    ds.setValue(QStringLiteral("DOKUMENT"), dokument);
    // Only a real account has a unit and a person to store. With knr at -1 the columns ENR, KNR
    // and BEWEIG_ID are not written at all.
    if (knr > 100000) {
        ds.setValue(QStringLiteral("ENR"), report::unitOfAccount(knr));
        ds.setValue(QStringLiteral("KNR"), knr);
        ds.setValue(QStringLiteral("BEWEIG_ID"), oderLeer(beweigId));
    }
    ds.setValue(QStringLiteral("PC_NAME"), pcName.trimmed().left(60));
}

// Sets the marks to null rather than 0, so gespeichert() later sees a null BEWEIG and reports the
// record as not published. The house, account and document of the record are left as they are.
void leeren(Dataset& ds)
{
    for (const char* f : {"PORTALSTATUS", "SYNC", "PORTALKATEGORIE", "PORTALDOKUMENT", "BEWEIG", "ENR", "BEWEIG_ID", "PC_NAME"})
        ds.setValue(QString::fromLatin1(f), QVariant());
}
}

// Chooses between withdrawal, new publication, change and nothing by comparing the stored audience
// with the chosen one. IMWEB decides whether the portal already holds the document and therefore
// has to be told about the old state.
bool markieren(Dataset& ds, const Publikation& s, const Auswahl& c, Database& db, const QString& pcName)
{
    const bool imWeb = ds.value(QStringLiteral("IMWEB")).toInt() == 1;
    if (s.beweig > 0 && c.publikum == 0) {
        // On the portal the stored values are written back over any edits in the buffer, so the
        // removal refers to what was published. A publication that never reached the portal needs
        // no removal and its marks are just cleared.
        if (imWeb)
            setzen(ds, 3, s.onr, s.knr, s.dokument, s.portalDokument, s.kategorie, s.beweig, s.beweigId, pcName);
        else
            leeren(ds);
        return true;
    }
    if (c.publikum == 0)
        return false;
    // A person can only be looked up for a unit in a house; a document for the whole house keeps
    // -1. The lookup comes before the comparison because a different person on the same account
    // also counts as a change.
    const int id = c.knr > 0 && c.onr > 0 ? report::bewEigId(db, c.onr, c.knr) : -1;
    if (s.beweig == 0) {
        setzen(ds, 1, c.onr, c.knr, c.dokument, c.portalname, c.kategorie, c.publikum, id, pcName);
        return true;
    }
    // Portal name and document path are compared without regard to case, so "Plan.pdf" against
    // "plan.PDF" is no change. The category is compared exactly.
    const bool geaendert = s.beweig != c.publikum || s.onr != c.onr || s.knr != c.knr
                           || s.portalDokument.compare(c.portalname, Qt::CaseInsensitive) != 0 || s.kategorie != c.kategorie
                           || s.dokument.compare(c.dokument, Qt::CaseInsensitive) != 0 || s.beweigId != id;
    if (!geaendert)
        return false;
    if (imWeb) {
        // The _ALT columns come from the snapshot, not from the buffer, which may already hold the
        // new values.
        ds.setValue(QStringLiteral("OBJEKT_ALT"), oderLeer(s.onr));
        ds.setValue(QStringLiteral("KNR_ALT"), oderLeer(s.knr));
        ds.setValue(QStringLiteral("ENR_ALT"), oderLeer(s.enr));
        ds.setValue(QStringLiteral("PORTALKATEGORIE_ALT"), s.kategorie);
        ds.setValue(QStringLiteral("PORTALDOKUMENT_ALT"), s.portalDokument);
        ds.setValue(QStringLiteral("BEWEIG_ALT"), s.beweig);
        ds.setValue(QStringLiteral("DOKUMENT_ALT"), s.dokument);
        ds.setValue(QStringLiteral("BEWEIG_ID_ALT"), oderLeer(s.beweigId));
        setzen(ds, 2, c.onr, c.knr, c.dokument, c.portalname, c.kategorie, c.publikum, id, pcName);
    } else {
        // Not on the portal yet, so there is no old version to replace and the record stays a new
        // publication with the new values.
        setzen(ds, 1, c.onr, c.knr, c.dokument, c.portalname, c.kategorie, c.publikum, id, pcName);
    }
    return true;
}

}
