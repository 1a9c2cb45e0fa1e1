#include "masterdata/ui/TMitarbeiterListForm.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TMitarbeiter_DM.h"
#include "core/db/Dataset.h"
#include "masterdata/Mitarbeiter.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/TMitarbeiterEdDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace domv {

TMitarbeiterListForm::TMitarbeiterListForm(TMitarbeiter_DM& mitarbeiterDm, TMitarbeiterEdDlg& editor, QWidget* parent)
    : QDialog(parent)
    , m_mitarbeiterDm(mitarbeiterDm)
    , m_editor(editor)
    , m_ds(mitarbeiterDm.MitarbeiterIBDataSet)
    , m_db(mitarbeiterDm.database())
{
    setObjectName(QStringLiteral("MitarbeiterListForm"));
    setWindowTitle(QStringLiteral("Liste der Mitarbeiter"));
    auto* bar = new QHBoxLayout;
    m_ok = Fensterteile::barButton(bar, this, QStringLiteral("dxBarLargeButtonOK"), QStringLiteral("&Auswahl"));
    m_abbruch = Fensterteile::barButton(bar, this, QStringLiteral("dxBarLargeButtonAbbruch"), QStringLiteral("A&bbruch"));
    bar->addStretch();
    m_grid = Fensterteile::grid(this, QStringLiteral("cxGridMitarbeiter"), m_ds);
    m_grid->setShowGrid(false);
    m_neu = new QPushButton(QStringLiteral("Neuer Mitarbeiter"), this);
    m_neu->setObjectName(QStringLiteral("cxButtonNeu"));
    m_bearbeiten = new QPushButton(QStringLiteral("Mitarbeiter bearbeiten"), this);
    m_bearbeiten->setObjectName(QStringLiteral("cxButtonBearbeiten"));
    m_loeschen = new QPushButton(QStringLiteral("Mitarbeiter löschen"), this);
    m_loeschen->setObjectName(QStringLiteral("cxButtonLoeschen"));
    for (QPushButton* b : {m_neu, m_bearbeiten, m_loeschen})
        b->setAutoDefault(false);
    m_angemeldet = new QLabel(this);
    m_angemeldet->setObjectName(QStringLiteral("cxLabelAngemeldet"));
    auto* unten = new QHBoxLayout;
    unten->addWidget(m_neu);
    unten->addWidget(m_bearbeiten);
    unten->addWidget(m_loeschen);
    unten->addStretch();
    unten->addWidget(m_angemeldet);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(m_grid, 1);
    lay->addLayout(unten);
    resize(640, 420);

    connect(m_ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { dxBarLargeButtonOKClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { reject(); }));
    connect(m_neu, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { NeuClick(); }));
    connect(m_bearbeiten, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BearbeitenClick(); }));
    connect(m_loeschen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { LoeschenClick(); }));
    connect(m_grid, &QTableView::doubleClicked, this, Fensterteile::geschuetzt(this, [this] {
        if (m_abbruch->isVisible())
            dxBarLargeButtonOKClick();
        else
            BearbeitenClick();
    }));
    Fensterteile::zeileVerbinden(m_grid, m_ds);
    TVars::ApplyVistaLook(this);
}

void TMitarbeiterListForm::setBestaetigen(const QString& caption, bool abbruchZeigen)
{
    m_ok->setText(caption);
    m_abbruch->setVisible(abbruchZeigen);
}

bool TMitarbeiterListForm::Ausfuehren()
{
    m_ds.close();
    m_ds.clearParams();
    m_ds.setSelectSql(TMitarbeiter_DM::kMitarbeiterSelect);
    m_ds.open();
    Fensterteile::spaltenSetzen(m_grid, m_ds,
                                {{QStringLiteral("NAME"), QStringLiteral("Name")},
                                 {QStringLiteral("VORNAME"), QStringLiteral("Vorname")},
                                 {QStringLiteral("EMAIL"), QStringLiteral("E-Mail")}});
    if (!m_ds.isEmpty())
        m_ds.first();
    m_angemeldet->setText(QStringLiteral("Aktuell angemeldeter Mitarbeiter: ") + MitarbeiterName);
    const bool ok = exec() == QDialog::Accepted;
    m_ds.close();
    return ok;
}

void TMitarbeiterListForm::positionieren(int id)
{
    m_ds.refresh();
    if (!m_ds.locate(QStringLiteral("ID"), id) && !m_ds.isEmpty())
        m_ds.first();
}

void TMitarbeiterListForm::dxBarLargeButtonOKClick()
{
    if (m_abbruch->isVisible() && m_ds.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    GewaehlteID = m_ds.isEmpty() ? -1 : m_ds.value(QStringLiteral("ID")).toInt();
    accept();
}

void TMitarbeiterListForm::NeuClick()
{
    const int id = Mitarbeiter::neu(m_db, UserDatenPfad);
    positionieren(id);
    m_ds.edit();
    m_ds.setValue(QStringLiteral("NAME"), QVariant());
    m_ds.setValue(QStringLiteral("VORNAME"), QVariant());
    if (m_editor.exec() != QDialog::Accepted) {
        if (m_ds.isEditing())
            m_ds.cancel();
        m_db.execute(QStringLiteral("delete from MITARBEITER where ID=:ID"), {{QStringLiteral("ID"), id}});
    }
    m_db.commitRetaining();
    positionieren(id);
    if (Vars)
        Vars->LoadUserMailSettings(m_db);
}

void TMitarbeiterListForm::BearbeitenClick()
{
    if (m_ds.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    const int id = m_ds.value(QStringLiteral("ID")).toInt();
    m_ds.edit();
    m_editor.exec();
    m_db.commitRetaining();
    positionieren(id);
    if (Vars)
        Vars->LoadUserMailSettings(m_db);
}

void TMitarbeiterListForm::LoeschenClick()
{
    if (m_ds.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    const int id = m_ds.value(QStringLiteral("ID")).toInt();
    const Mitarbeiter::LoeschPruefung p = Mitarbeiter::loeschenPruefen(m_db, id, Vars ? Vars->AktMitarbeiterID : -1);
    if (p.ergebnis == Mitarbeiter::LoeschPruefung::Angemeldet) {
        MsgDlg(Mitarbeiter::angemeldetText(p), MsgKind::Information);
        return;
    }
    if (p.ergebnis == Mitarbeiter::LoeschPruefung::EinzigerMitarbeiter) {
        MsgDlg(Mitarbeiter::einzigerText(p), MsgKind::Information);
        return;
    }
    if (MsgDlg(Mitarbeiter::postfachFrage(p), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    const QString verweise = Mitarbeiter::verweiseFrage(p);
    if (!verweise.isEmpty() && MsgDlg(verweise, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    Mitarbeiter::loeschen(m_db, id, p.emailPfad);
    MsgDlg(Mitarbeiter::kMsgGeloescht, MsgKind::Information);
    m_ds.refresh();
    if (Vars)
        Vars->LoadUserMailSettings(m_db);
}

}
