#include "masterdata/EinheitPruefung.h"

namespace domv::EinheitPruefung {

namespace {

bool leer(const QString& s)
{
    return s.trimmed().isEmpty();
}

Fehler fehler(int nr, QStringList texte, Fehler::Seite seite, Fehler::Feld feld, bool box = false)
{
    Fehler f;
    f.pruefung = nr;
    f.texte = std::move(texte);
    f.seite = seite;
    f.feld = feld;
    f.fehlerBox = box;
    return f;
}

}

QString benoetigt(bool sepa)
{
    return sepa ? QStringLiteral("BIC oder IBAN für SEPA-ZV") : QStringLiteral("BLZ oder Konto-Nr. für DTAUS");
}

QString msgEMail()
{
    return QStringLiteral("E-Mail senden erlaubt. Geben Sie bitte eine gültige E-Mail (z.B. ") + kBeispielEMail + QStringLiteral(") ein.");
}

QString msgEigBank(bool sepa)
{
    return QStringLiteral("Sie haben \"Lastschriftermächtigung\" für den Eigentümer angeklickt, aber die Bankverbindung des "
                          "Eigentümers ist unvollständig. Geben Sie die Bankverbindung des Eigentümers ein (Schalter Auswählen "
                          "und Bearbeiten, ")
        + benoetigt(sepa)
        + QStringLiteral(") oder deaktivieren Sie die Lastschriftermächtigung im Registerreiter \"Zahlungen\".");
}

QString msgBewBank(bool sepa)
{
    return QStringLiteral("Sie haben \"Lastschriftermächtigung\" für diesen Bewohner angeklickt. Bitte geben Sie die "
                          "Bankverbindung vollständig ein (")
        + benoetigt(sepa) + QStringLiteral(").");
}

QString msgSepa(bool sepa)
{
    return QStringLiteral("Sie haben \"Lastschriftermächtigung (SEPA)\" für diesen Bewohner angeklickt. Bitte geben Sie die "
                          "Bankverbindung vollständig ein (")
        + benoetigt(sepa) + QStringLiteral(").");
}

std::optional<Fehler> pruefen(int nr, const Eingaben& e)
{
    const bool mieter = e.modus != 1;
    const bool eigentuemer = e.modus != 0;
    using F = Fehler;
    switch (nr) {
    case 1:
        if (leer(e.ebez))
            return fehler(1, {kMsgBezeichnung}, e.modus == 1 ? F::Eigentuemer : F::Bewohner, F::Bezeichnung, true);
        break;
    case 2:
        if (!mieter)
            break;
        if (e.faxErlaubt && leer(e.fax))
            return fehler(2, {kMsgFax}, F::Bewohner, F::Fax);
        if (e.emailErlaubt && (leer(e.email) || !e.email.contains(u'@')))
            return fehler(2, {msgEMail()}, F::Bewohner, F::EMail);
        break;
    case 3:
        if (eigentuemer && (e.eignr.isNull() || !e.eignr.isValid()))
            return fehler(3, {kMsgEigentuemer}, F::Eigentuemer, F::Auswaehlen);
        break;
    case 4:
        if (eigentuemer && e.eLastschrift && e.eignr.isValid() && !e.eignr.isNull() && e.eignr.toInt() == -1)
            return fehler(4, {kMsgEigLastschriftOhneEig, kMsgEigBankHinweis}, F::Eigentuemer, F::Keins);
        break;
    case 5:
        if (eigentuemer && e.eLastschrift && e.eignr.toInt() > 0) {
            const bool vollstaendig = e.sepa ? !leer(e.eBic) && !leer(e.eIban) : !leer(e.eBlz) && !leer(e.eKonto);
            if (!vollstaendig)
                return fehler(5, {msgEigBank(e.sepa)}, F::Eigentuemer, F::Keins);
        }
        break;
    case 6:
        // SEPA debits need IBAN and BIC (check 11), no longer bank code and account number.
        if (mieter && !e.sepa && e.lastschrift && (leer(e.blz) || leer(e.bank) || leer(e.konto)))
            return fehler(6, {msgBewBank(e.sepa)}, F::Bank, leer(e.bank) ? F::BankName : leer(e.blz) ? F::BLZ : F::KontoNr);
        break;
    case 7:
        if (mieter && e.geburtstag && e.geburtstagLeer)
            return fehler(7, {kMsgGeburtsdatum}, F::Bewohner, F::Geburtstag);
        if (mieter && e.geburtstag2 && e.geburtstag2Leer)
            return fehler(7, {kMsgGeburtsdatum}, F::Bewohner, F::Geburtstag2);
        break;
    case 9:
        if (mieter && e.gewerblich && e.mwstIndex < 0 && e.land != 2)
            return fehler(9, {kMsgGewerblich}, F::Zahlungen, F::Mwst, true);
        break;
    case 11:
        if (mieter && e.sepa && e.lastschrift && (leer(e.bic) || leer(e.bank) || leer(e.iban)))
            return fehler(11, {msgSepa(e.sepa)}, F::Bank, leer(e.bic) ? F::BIC : leer(e.iban) ? F::IBAN : F::KontoNr);
        break;
    default:
        break;
    }
    return std::nullopt;
}

std::optional<Fehler> ersterFehler(const Eingaben& e)
{
    for (int nr = 1; nr <= 11; ++nr)
        if (auto f = pruefen(nr, e))
            return f;
    return std::nullopt;
}

int sollTag(const QVariant& wert)
{
    bool ok = false;
    const int tag = wert.toString().trimmed().toInt(&ok);
    return !ok || tag <= 0 || tag >= 29 ? 1 : tag;
}

QString kontoName(const QString& name, const QString& vorname, const QString& ebez)
{
    const QString n = name.trimmed();
    const QString v = vorname.trimmed();
    QString s;
    if (n.isEmpty() && v.isEmpty())
        s = QStringLiteral("Unbelegt");
    else if (v.isEmpty())
        s = n;
    else if (n.isEmpty())
        s = v;
    else
        s = n + QStringLiteral(", ") + v;
    return s + u' ' + ebez.trimmed();
}

}
