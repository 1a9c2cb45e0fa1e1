#include "core/ui/WindowHooks.h"
#include "core/Login.h"
#include "core/Passwords.h"
#include "core/ui/TPasswordDlg.h"

namespace domv {

WindowHooks::ErsterStartDialog& WindowHooks::ersterStartDialog()
{
    static ErsterStartDialog f("ersterStartDialog");
    return f;
}

WindowHooks::EmailKontenEditor& WindowHooks::emailKontenEditor()
{
    static EmailKontenEditor f("emailKontenEditor");
    return f;
}

WindowHooks::MusterkontenrahmenListe& WindowHooks::musterkontenrahmenListe()
{
    static MusterkontenrahmenListe f("musterkontenrahmenListe");
    return f;
}

WindowHooks::ZahlungsartEditor& WindowHooks::zahlungsartEditor()
{
    static ZahlungsartEditor f("zahlungsartEditor");
    return f;
}

WindowHooks::KontostaendeAktualisieren& WindowHooks::kontostaendeAktualisieren()
{
    static KontostaendeAktualisieren f("kontostaendeAktualisieren");
    return f;
}

bool AdminKennwortPruefen(Database& db, QWidget* parent)
{
    const QString gespeichert = Login::adminKennwort(db);
    if (gespeichert.isEmpty())
        return true;
    TPasswordDlg dlg(parent);
    if (!dlg.Abfrage(false, true, gespeichert))
        return false;
    // A plain password of an earlier version gets its protected form once it was entered right.
    if (!Kennwort::istGeschuetzt(gespeichert) && dlg.Eingabe == gespeichert)
        Login::adminKennwortSpeichern(db, dlg.Eingabe);
    return true;
}

}
