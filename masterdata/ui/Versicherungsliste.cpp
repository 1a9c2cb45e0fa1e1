/*
 * Shows the insurance contracts of one house or of all houses in a grid and runs the commands that
 * act on them. The constructor builds buttons, menu and grid around one dataset but reads nothing;
 * rows and columns appear with the first ListeLaden(). Apart from Neu(), the commands work on the
 * dataset's current row and stop at leer() when there is none. Neu(), Bearbeiten() and Loeschen()
 * read the list again after a change, while the contact commands pass keys of the row on to
 * Kontaktaktionen.
 */
#include "masterdata/ui/Versicherungsliste.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "core/report/ReportTexts.h"
#include "masterdata/Versicherungen.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/Kontaktaktionen.h"
#include "masterdata/ui/TVersicherungenEdDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace domv {

Versicherungsliste::Versicherungsliste(Database& db, std::function<int()> haus, bool mitObjekt, QWidget* parent)
    : QWidget(parent)
    , m_db(db)
    , m_haus(std::move(haus))
    , m_mitObjekt(mitObjekt)
    , m_ds(std::make_unique<Dataset>(db, QStringLiteral("VersicherungIBQuery"), QString::fromLatin1(Versicherungen::kSelectListe)))
{
    m_leiste = new QHBoxLayout;
    struct Befehl {
        const char* name;
        const char* text;
        const char* hinweis;
        void (Versicherungsliste::*aktion)();
    };
    // One row per button, in the order in which they stand in the bar. The object names are plain
    // Latin-1, but the captions hold umlauts and so have to go through fromUtf8.
    for (const Befehl& b : {Befehl{"VersNeuBtn", "Neu", "Neue Versicherung", &Versicherungsliste::Neu},
                            Befehl{"VersEditBtn", "Bearbeiten", "Versicherungsdaten bearbeiten", &Versicherungsliste::Bearbeiten},
                            Befehl{"VersDelBtn", "Löschen", "Versicherung löschen", &Versicherungsliste::Loeschen},
                            Befehl{"VersBriefBtn", "Brief an Versicherung", "Brief, E-Mail oder Fax an Versicherung", &Versicherungsliste::Brief},
                            Befehl{"VersDokBtn", "Versicherungsdokumente",
                                   "Zugeordnete Versicherungsdokumente und bisher als Nachweis gespeicherter Schriftverkehr",
                                   &Versicherungsliste::Dokumente},
                            Befehl{"VersTermineBtn", "Termine", "Termine mit dem Versicherungsunternehmen", &Versicherungsliste::Termine}}) {
        QPushButton* k = Fensterteile::knopf(this, QString::fromLatin1(b.name), QString::fromUtf8(b.text), QString::fromUtf8(b.hinweis));
        m_leiste->addWidget(k);
        // Copied out of the entry because b refers to an element of a temporary list that is gone
        // when the button is clicked.
        auto aktion = b.aktion;
        connect(k, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this, aktion] { (this->*aktion)(); }));
    }
    QPushButton* kontakt = Fensterteile::knopf(this, QStringLiteral("VersKontaktBtn"), QStringLiteral("Kontaktieren"),
                                               QStringLiteral("Versicherung anrufen oder E-Mail schreiben"));
    m_kontaktMenu = new QMenu(kontakt);
    m_kontaktMenu->setObjectName(QStringLiteral("VersKontaktMenu"));
    kontakt->setMenu(m_kontaktMenu);
    m_leiste->addWidget(kontakt);
    // Reads the row at the time of the call, not now, when the dataset is still closed. Without a
    // current row it returns an empty text instead of reaching into the dataset.
    auto feld = [this](const char* f) { return leer() ? QString() : Fensterteile::feld(*m_ds, QString::fromLatin1(f)); };
    Kontaktaktionen::menueVerbinden(
        m_kontaktMenu,
        [feld] {
            return Kontaktaktionen::Eintraege{{QStringLiteral("Tel.: "), feld("TEL1")},
                                              {QStringLiteral("Tel. gesch.: "), feld("TEL2")},
                                              {QStringLiteral("Mobil: "), feld("MOBIL")},
                                              {QStringLiteral("E-Mail: "), feld("EMAIL")}};
        },
        [feld] { return feld("NAME"); });

    m_grid = Fensterteile::grid(this, QStringLiteral("cxGridVersicherungen"), *m_ds);
    Fensterteile::zeileVerbinden(m_grid, *m_ds);
    connect(m_grid, &QTableView::doubleClicked, this, Fensterteile::geschuetzt(this, [this] { Bearbeiten(); }));
    m_anzahl = new QLabel(this);
    m_anzahl->setObjectName(QStringLiteral("VersAnzahl"));
    // Set once by column name. ListeLaden() closes and reopens the dataset without setting the
    // formats again.
    m_ds->setDisplayFormat(QStringLiteral("VERSSEIT"), QStringLiteral("dd.mm.yy"));
    m_ds->setDisplayFormat(QStringLiteral("VERSGEKUENDIGT"), QStringLiteral("dd.mm.yy"));
    m_ds->setDisplayFormat(QStringLiteral("VERSBEITRAG"), QStringLiteral("#,##0.00"));
    // Only grid and count go into the widget's own layout, the grid taking the spare height. The
    // button bar stays out, because the owner fetches it through leiste() and places it.
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_grid, 1);
    lay->addWidget(m_anzahl);
}

// Defined here, where Dataset is a complete type; the header only declares it, and the unique_ptr
// needs the full type to delete it.
Versicherungsliste::~Versicherungsliste() = default;

// True before the first ListeLaden() as well as for a house without contracts. The open state is
// asked first, so a closed dataset is not asked for rows.
bool Versicherungsliste::leer()
{
    return !m_ds->isOpen() || m_ds->isEmpty();
}

void Versicherungsliste::ListeLaden(int id)
{
    const int haus = m_haus();
    m_ds->close();
    // The filter is a range of house numbers: -1 binds 1 to 999, house 12 binds 12 to 12. The
    // dataset is closed before, so that open() reads with the new values.
    m_ds->setParam(QStringLiteral("ONR1"), haus == -1 ? 1 : haus);
    m_ds->setParam(QStringLiteral("ONR2"), haus == -1 ? 999 : haus);
    m_ds->open();
    Fensterteile::Spalten spalten;
    if (m_mitObjekt)
        spalten << qMakePair(QStringLiteral("VERS_ONR"), QStringLiteral("Objekt"));
    spalten << qMakePair(QStringLiteral("VERSBEZ"), QStringLiteral("Art")) << qMakePair(QStringLiteral("VERSNR"), QStringLiteral("Vers.-Nr."))
            << qMakePair(QStringLiteral("VERSKUNDEN_NR"), QStringLiteral("Kunden-Nr.")) << qMakePair(QStringLiteral("VERSSEIT"), QStringLiteral("Seit"))
            << qMakePair(QStringLiteral("VERSGEKUENDIGT"), QStringLiteral("Gekuend.")) << qMakePair(QStringLiteral("VERSBEITRAG"), QStringLiteral("Beitrag"))
            << qMakePair(QStringLiteral("VERSICHERER"), QStringLiteral("Versicherer"));
    Fensterteile::spaltenSetzen(m_grid, *m_ds, spalten);
    // Falls back to the first row when no id is asked for or when the id is not in the list, for
    // example because the contract lies outside the house filter. An empty list is left without
    // positioning.
    if ((id < 0 || !m_ds->locate(QStringLiteral("ID"), id)) && !m_ds->isEmpty())
        m_ds->first();
    m_anzahl->setText(QStringLiteral("Versicherungen: ") + QString::number(m_ds->recordCount()));
}

void Versicherungsliste::Neu()
{
    // A new contract needs one definite house, so the filter value -1 for all houses is refused
    // here, as is 0.
    const int haus = m_haus();
    if (haus < 1) {
        MsgDlg(Versicherungen::kMsgObjektWaehlen, MsgKind::Information);
        return;
    }
    TVersicherungenEdDlg editor(m_db, window());
    const int id = editor.Neu(haus);
    // A negative id means that nothing was created; the list and its position then stay as they
    // are.
    if (id >= 0)
        ListeLaden(id);
}

void Versicherungsliste::Bearbeiten()
{
    if (leer()) {
        Fensterteile::listeLeer();
        return;
    }
    // Taken before the dialog opens, so that the reload can return to the same contract.
    const int id = m_ds->value(QStringLiteral("ID")).toInt();
    TVersicherungenEdDlg editor(m_db, window());
    if (editor.Bearbeiten(id, Fensterteile::feld(*m_ds, QStringLiteral("VERSICHERER"))))
        ListeLaden(id);
}

void Versicherungsliste::Loeschen()
{
    if (leer()) {
        Fensterteile::listeLeer();
        return;
    }
    if (MsgDlg(Versicherungen::loeschenFrage(Fensterteile::feld(*m_ds, QStringLiteral("VERSBEZ")), Fensterteile::feld(*m_ds, QStringLiteral("VERSNR"))),
               MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    {
        // The inner block ends the unit of work before the list is read again. The id still comes
        // from the current row, so the dataset must not be moved or reloaded before this point.
        UnitOfWork uow(m_db);
        Versicherungen::loeschen(m_db, m_ds->value(QStringLiteral("ID")).toInt());
        uow.commit();
    }
    // Without an id, since the deleted row can no longer be found: the list starts at its first
    // row.
    ListeLaden();
}

void Versicherungsliste::Brief()
{
    if (leer()) {
        Fensterteile::listeLeer();
        return;
    }
    // The house comes from the contract and not from the filter, which is -1 while all houses are
    // shown.
    const int onr = m_ds->value(QStringLiteral("VERS_ONR")).toInt();
    const int enr = Vars ? Vars->AktENR : 0;
    const QVariant eignr = m_db.scalar(QStringLiteral("select EIGNR from OBJEKTE where ONR = :O"), {{QStringLiteral("O"), onr}});
    // The account numbers are derived from the current unit: unit 12 gives 101200 for BewKNR and
    // 201200 for EigKNR. Without Vars the unit is 0, which gives 100000 and 200000. A house
    // without EIGNR passes -1.
    QVariantMap k{{QStringLiteral("ONR"), onr},
                  {QStringLiteral("ENR"), enr},
                  {QStringLiteral("BewKNR"), 100000 + enr * 100},
                  {QStringLiteral("EigKNR"), 200000 + enr * 100},
                  {QStringLiteral("EigNr"), eignr.isNull() ? -1 : eignr.toInt()},
                  {QStringLiteral("KontaktNr"), m_ds->value(QStringLiteral("KONTAKT_NR"))},
                  {QStringLiteral("VersicherungID"), m_ds->value(QStringLiteral("ID"))},
                  {QStringLiteral("Vorlage"), -1},
                  {QStringLiteral("EinzelEmpfaenger"), true}};
    Kontaktaktionen::brief(report::kEmpfLieferant, k, QStringLiteral("Brief an Versicherung"));
}

void Versicherungsliste::Dokumente()
{
    if (leer()) {
        Fensterteile::listeLeer();
        return;
    }
    // Here the house filter itself is passed on, so the list of all houses hands over -1; the
    // contact number comes from the row.
    Kontaktaktionen::nachweise({{QStringLiteral("ONR"), m_haus()},
                                {QStringLiteral("KNR"), -1},
                                {QStringLiteral("EigNr"), -1},
                                {QStringLiteral("KontaktNr"), m_ds->value(QStringLiteral("KONTAKT_NR"))}});
}

void Versicherungsliste::Termine()
{
    if (leer()) {
        Fensterteile::listeLeer();
        return;
    }
    // Uses the program's current house and falls back to the filter only when Vars does not exist.
    Kontaktaktionen::termine({{QStringLiteral("ONR"), Vars ? Vars->AktONR : m_haus()},
                              {QStringLiteral("KontaktNr"), m_ds->value(QStringLiteral("KONTAKT_NR"))}});
}

}
