/*
 * Edits one insurance contract in a modal dialog, working on a single dataset row that stays open
 * while the dialog runs. Neu and Bearbeiten put that row into insert or edit state, zeigen loads
 * the fields and runs the dialog, and OKBtnClick checks the input, writes it back and commits. The
 * insurer is the exception: its number goes into the row as soon as it is chosen, and the field
 * shows only a text for it. After the dialog ends, the caller cancels a row still being edited,
 * which also drops an insurer chosen in the meantime.
 */
#include "masterdata/ui/TVersicherungenEdDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/Voreinstellungen.h"
#include "core/WindowRegistry.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "core/ui/TNumberEdit.h"
#include "masterdata/Kontakte.h"
#include "masterdata/Versicherungen.h"
#include "masterdata/ui/Datumsfeld.h"
#include "masterdata/ui/Fensterteile.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TVersicherungenEdDlg::TVersicherungenEdDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_ds(std::make_unique<Dataset>(db, QStringLiteral("VersicherungIBDataSet"), QString::fromLatin1(Versicherungen::kSelectEinzeln),
                                     QStringLiteral("VERSICHERUNG")))
{
    setObjectName(QStringLiteral("VersicherungenEdDlg"));
    setWindowTitle(QStringLiteral("Versicherungsdaten"));
    Fensterteile::Leiste leiste = Fensterteile::editorLeiste(this, 520, QStringLiteral("Hilfe"));
    auto* f = new QFormLayout;
    m_art = Fensterteile::auswahlliste(this, QStringLiteral("ArtComboBox"), 40);
    QPushButton* artBtn = Fensterteile::hausSucheKnopf(this);
    artBtn->setObjectName(QStringLiteral("ArtBtn"));
    auto* artZeile = new QHBoxLayout;
    artZeile->addWidget(m_art, 1);
    artZeile->addWidget(artBtn);
    m_versicherer = Fensterteile::edit(this, QStringLiteral("VersichererEdit"));
    // Display only: what gets stored is KONTAKT_NR, set by VersichererWaehlen, so text typed here
    // would have no effect on the row.
    Fensterteile::nurLesen(m_versicherer);
    m_versicherer->setMinimumWidth(420);
    m_versichererBtn = Fensterteile::hausSucheKnopf(this);
    m_versichererBtn->setObjectName(QStringLiteral("VersichererBtn"));
    auto* versZeile = new QHBoxLayout;
    versZeile->addWidget(m_versicherer, 1);
    versZeile->addWidget(m_versichererBtn);
    m_nr = Fensterteile::edit(this, QStringLiteral("VersNrEdit"), 40);
    m_kundenNr = Fensterteile::edit(this, QStringLiteral("KundenNrEdit"), 40);
    m_seit = new Datumsfeld(this);
    m_seit->setObjectName(QStringLiteral("SeitEdit"));
    m_gekuendigt = new Datumsfeld(this);
    m_gekuendigt->setObjectName(QStringLiteral("GekuendigtEdit"));
    m_beitrag = new TNumberEdit(this);
    m_beitrag->setObjectName(QStringLiteral("BeitragEdit"));
    m_beitrag->setDisplayFormat(QStringLiteral(",0.00"));
    m_beitrag->setMaximumWidth(140);
    auto* beitragZeile = new QHBoxLayout;
    beitragZeile->addWidget(m_beitrag);
    beitragZeile->addWidget(new QLabel(QStringLiteral("(pro Jahr)"), this));
    beitragZeile->addStretch();
    m_notiz = new QPlainTextEdit(this);
    m_notiz->setObjectName(QStringLiteral("NotizMemo"));
    f->addRow(QStringLiteral("Art:"), artZeile);
    f->addRow(QStringLiteral("Versicherer:"), versZeile);
    f->addRow(QStringLiteral("Versicherungs-Nr.:"), m_nr);
    f->addRow(QStringLiteral("Kunden-Nr.:"), m_kundenNr);
    f->addRow(QStringLiteral("Abgeschlossen:"), m_seit);
    f->addRow(QStringLiteral("Gekündigt am:"), m_gekuendigt);
    f->addRow(QStringLiteral("Beitrag:"), beitragZeile);
    f->addRow(QStringLiteral("Notizen:"), m_notiz);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(leiste.layout);
    lay->addLayout(f);
    TVars::ApplyVistaLook(this);
    connect(leiste.ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(leiste.abbruch, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_versichererBtn, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { VersichererWaehlen(); }));
    connect(artBtn, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { ArtWaehlen(); }));
}

TVersicherungenEdDlg::~TVersicherungenEdDlg() = default;

// Refilling clears the combo box, so the current text is kept aside and put back. This matters in
// ArtWaehlen, where the user may already have entered a kind.
void TVersicherungenEdDlg::artenFuellen()
{
    const QString t = m_art->currentText();
    m_art->clear();
    m_art->addItems(Versicherungen::arten(m_db));
    m_art->setCurrentText(t);
}

// Returns the new contract's ID, or -1 if the dialog was cancelled.
int TVersicherungenEdDlg::Neu(int onr)
{
    m_ds->close();
    m_ds->setParam(QStringLiteral("ID"), -1);
    m_ds->open();
    m_ds->append();
    m_ds->setValue(QStringLiteral("VERS_ONR"), onr);
    m_ds->setValue(QStringLiteral("VERSBEITRAG"), 0);
    // laden doesn't touch the insurer field, so a text left by an earlier call on the same dialog
    // has to be removed here.
    m_versicherer->clear();
    const bool ok = zeigen() == Accepted;
    // Read before close() while the row is still at hand; OKBtnClick has set the ID by then.
    const int id = ok ? m_ds->value(QStringLiteral("ID")).toInt() : -1;
    if (m_ds->isEditing())
        m_ds->cancel();
    m_ds->close();
    return id;
}

// The caller supplies the insurer's text because laden reads none. False means either that no row
// has this ID or that the user cancelled.
bool TVersicherungenEdDlg::Bearbeiten(int id, const QString& versichererText)
{
    m_ds->close();
    m_ds->setParam(QStringLiteral("ID"), id);
    m_ds->open();
    if (m_ds->isEmpty()) {
        m_ds->close();
        return false;
    }
    // The row must be in edit state before the dialog runs, since VersichererWaehlen writes to it
    // while the dialog is open.
    m_ds->edit();
    m_versicherer->setText(versichererText);
    const bool ok = zeigen() == Accepted;
    if (m_ds->isEditing())
        m_ds->cancel();
    m_ds->close();
    return ok;
}

// The kinds are listed before laden sets the row's own kind, so that it is set on the filled list.
int TVersicherungenEdDlg::zeigen()
{
    artenFuellen();
    laden();
    m_art->setFocus();
    return exec();
}

void TVersicherungenEdDlg::laden()
{
    // A NULL date becomes an invalid QDate; OKBtnClick goes the other way and stores an empty date
    // field as NULL.
    auto datum = [this](const char* f) {
        const QVariant v = m_ds->value(QString::fromLatin1(f));
        return v.isNull() ? QDate() : v.toDate();
    };
    m_art->setCurrentText(Fensterteile::feld(*m_ds, QStringLiteral("VERSBEZ")));
    m_nr->setText(Fensterteile::feld(*m_ds, QStringLiteral("VERSNR")));
    m_kundenNr->setText(Fensterteile::feld(*m_ds, QStringLiteral("VERSKUNDEN_NR")));
    m_seit->setDatum(datum("VERSSEIT"));
    m_gekuendigt->setDatum(datum("VERSGEKUENDIGT"));
    m_beitrag->setValue(m_ds->value(QStringLiteral("VERSBEITRAG")).toDouble());
    m_notiz->setPlainText(m_ds->value(QStringLiteral("VERSNOTIZ")).toString());
}

void TVersicherungenEdDlg::OKBtnClick()
{
    // Enter can trigger OK while an input field still has the focus. Moving the focus on lets that
    // field handle its focus loss before the values are read.
    focusNextChild();
    // The focus goes to the first wrong date: if both are invalid, that is m_seit; if m_seit is
    // valid, it is m_gekuendigt.
    if (!m_seit->gueltig() || !m_gekuendigt->gueltig()) {
        MsgDlg(QStringLiteral("Bitte ein gültiges Datum eingeben."), MsgKind::Information);
        (m_seit->gueltig() ? m_gekuendigt : m_seit)->setFocus();
        return;
    }
    // The typed premium is parsed explicitly before Value() is read. An empty field counts as 0.0,
    // so the premium is never stored as NULL here.
    m_beitrag->ParseText();
    const double beitrag = m_beitrag->text().trimmed().isEmpty() ? 0.0 : m_beitrag->Value();
    // The contact number comes from the row, not from a field, because the insurer choice is kept
    // there. Every check is finished before the first field is written below.
    const QString fehler = Versicherungen::pruefen(m_ds->value(QStringLiteral("KONTAKT_NR")), m_art->currentText());
    if (!fehler.isEmpty()) {
        MsgDlg(fehler, MsgKind::Information);
        // The message itself tells which input is at fault. Any message other than this constant
        // sends the focus to the kind, so pruefen must keep returning exactly this text for a
        // missing insurer.
        if (fehler == Versicherungen::kMsgVersichererFehlt)
            m_versichererBtn->setFocus();
        else
            m_art->setFocus();
        return;
    }
    Fensterteile::uebernehmen(*m_ds, QStringLiteral("VERSBEZ"), m_art->currentText().trimmed());
    Fensterteile::uebernehmen(*m_ds, QStringLiteral("VERSNR"), m_nr->text().trimmed());
    Fensterteile::uebernehmen(*m_ds, QStringLiteral("VERSKUNDEN_NR"), m_kundenNr->text().trimmed());
    m_ds->setValue(QStringLiteral("VERSSEIT"), m_seit->leer() ? QVariant() : QVariant(m_seit->datum()));
    m_ds->setValue(QStringLiteral("VERSGEKUENDIGT"), m_gekuendigt->leer() ? QVariant() : QVariant(m_gekuendigt->datum()));
    m_ds->setValue(QStringLiteral("VERSBEITRAG"), beitrag);
    // NULL and an empty note compare equal as strings, so an untouched empty memo leaves NULL
    // alone. A note of "abc" that the user deletes does differ and is stored as NULL.
    if (m_notiz->toPlainText() != m_ds->value(QStringLiteral("VERSNOTIZ")).toString())
        m_ds->setValue(QStringLiteral("VERSNOTIZ"), m_notiz->toPlainText().isEmpty() ? QVariant() : QVariant(m_notiz->toPlainText()));
    // stored at once: a contract never waits for another window's commit
    UnitOfWork uow(m_db);
    // The number is drawn only when a new contract is really saved, so cancelling Neu uses none
    // up. A row opened by Bearbeiten is in edit state and keeps its ID.
    if (m_ds->state() == Dataset::State::Insert)
        m_ds->setValue(QStringLiteral("ID"), m_db.genId(QStringLiteral("VERSICHERUNG_ID_GEN")));
    m_ds->post();
    uow.commit();
    accept();
}

void TVersicherungenEdDlg::VersichererWaehlen()
{
    // The map carries values both ways: the presets go in, and the chosen contact comes back under
    // KNR. It starts with the row's present contact, or -1 if there is none.
    QVariantMap f{{QStringLiteral("VorgabeONR"), -1},
                  {QStringLiteral("OKCaption"), QStringLiteral("&Auswahl")},
                  {QStringLiteral("Ansicht"), Kontakte::KontakteUndLieferanten},
                  {QStringLiteral("NurLieferanten"), false},
                  {QStringLiteral("KNR"), m_ds->value(QStringLiteral("KONTAKT_NR")).isNull() ? -1 : m_ds->value(QStringLiteral("KONTAKT_NR")).toInt()}};
    if (!WindowRegistry::instance().open(QStringLiteral("TLiefListDlg"), f, QStringLiteral("Versicherer")))
        return;
    const int knr = f.value(QStringLiteral("KNR"), -1).toInt();
    // Contact numbers start at 1 here; with -1 or 0 the previous insurer stays.
    if (knr < 1)
        return;
    Query q(m_db, QStringLiteral("select NAME, ANSPRECH, TEL1, FAX from LIEFERAN where KNR = :K"));
    q.bind(QStringLiteral("K"), knr);
    q.exec();
    // If the contact has no row in LIEFERAN, neither number nor text is changed, so the two always
    // belong together.
    if (!q.next())
        return;
    // Written to the open row at once, but it reaches the database only with the post in
    // OKBtnClick.
    m_ds->setValue(QStringLiteral("KONTAKT_NR"), knr);
    m_versicherer->setText(Versicherungen::versichererText(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                                          q.value(3).toString()));
}

// The list of kinds may have changed in the settings, so it is read again afterwards. The
// contract's row isn't touched.
void TVersicherungenEdDlg::ArtWaehlen()
{
    VoreinstellungenBearbeiten(VoreinstellungenSeite::Versicherungen, -1, QStringLiteral("Versicherungsarten"));
    artenFuellen();
}

}
