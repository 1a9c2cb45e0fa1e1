#include "masterdata/ui/TNeuesWSDLG.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "masterdata/NeuesWirtschaftsjahr.h"
#include "masterdata/Zaehlerstaende.h"
#include "masterdata/ui/Datumsfeld.h"
#include "masterdata/ui/Fensterteile.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

namespace NW = NeuesWirtschaftsjahr;

TNeuesWSDLG::TNeuesWSDLG(TMain_DM& dm, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("NeuesWSDLG"));
    setWindowTitle(QStringLiteral("Neues Wirtschaftsjahr einstellen"));
    auto* l = new QVBoxLayout(this);
    m_kopf = new QLabel(this);
    m_kopf->setObjectName(QStringLiteral("HausLabel"));
    l->addWidget(m_kopf);

    auto zeitraum = [this](QWidget* p, QGridLayout* g, int zeile, Datumsfeld*& von, Datumsfeld*& bis, const QString& vonName,
                           const QString& bisName, QLabel*& aktuell) {
        g->addWidget(new QLabel(QStringLiteral("Vom:"), p), zeile, 0);
        von = new Datumsfeld(p);
        von->setObjectName(vonName);
        g->addWidget(von, zeile, 1);
        g->addWidget(new QLabel(QStringLiteral("Bis zum:"), p), zeile, 2);
        bis = new Datumsfeld(p);
        bis->setObjectName(bisName);
        g->addWidget(bis, zeile, 3);
        aktuell = new QLabel(p);
        g->addWidget(aktuell, zeile, 4);
        for (Datumsfeld* d : {von, bis})
            d->installEventFilter(this);
    };
    auto* bk = new QWidget(this);
    auto* bg = new QGridLayout(bk);
    m_bkTitel = new QLabel(QStringLiteral("Neuer Betriebskosten-Abrechnungszeitraum:"), bk);
    bg->addWidget(m_bkTitel, 0, 0, 1, 5);
    zeitraum(bk, bg, 1, m_bkVon, m_bkBis, QStringLiteral("DTBKVon"), QStringLiteral("DTBKBis"), m_bkAktuell);
    l->addWidget(bk);
    m_hkPanel = new QWidget(this);
    m_hkPanel->setObjectName(QStringLiteral("PanelHK"));
    auto* hg = new QGridLayout(m_hkPanel);
    hg->addWidget(new QLabel(QStringLiteral("Neuer Heizkosten-Abrechnungszeitraum (HK):"), m_hkPanel), 0, 0, 1, 5);
    zeitraum(m_hkPanel, hg, 1, m_hkVon, m_hkBis, QStringLiteral("DTHKVon"), QStringLiteral("DTHKBis"), m_hkAktuell);
    l->addWidget(m_hkPanel);

    auto* optionen = new QGroupBox(this);
    auto* og = new QGridLayout(optionen);
    auto option = [&](int zeile, const QString& text, const QString& name, const QString& erklaerung) {
        auto* c = new QCheckBox(text, optionen);
        c->setObjectName(name);
        c->setChecked(true);
        og->addWidget(c, zeile, 0, 1, 2);
        auto* e = new QLabel(erklaerung, optionen);
        e->setWordWrap(true);
        og->addWidget(e, zeile + 1, 0, 1, 2);
        return c;
    };
    m_sichern = option(0, QStringLiteral("Anteile und Zählerstände für das alte Wirtschaftsjahr speichern"), QStringLiteral("cxCheckBoxSichern"),
                       QStringLiteral("Wenn erforderlich können diese unter Register Verwaltung - Weitere Funktionen - Anteile und Zählerstände "
                                      "laden erneut geladen werden"));
    og->addWidget(new QLabel(QStringLiteral("Speichern unter:"), optionen), 2, 0);
    m_name = Fensterteile::edit(optionen, QStringLiteral("cxTextEditName"), 25);
    og->addWidget(m_name, 2, 1);
    og->addWidget(new QLabel(QStringLiteral("Wenn alle Abrechnungen für das alte Wirtschaftsjahr fertiggestellt sind!"), optionen), 3, 0, 1, 2);
    m_nullen = option(4, QStringLiteral("Zählerstände ausgezogener Bewohner/Eigentümer auf Null setzen"), QStringLiteral("cxCheckBoxNullen"),
                      QStringLiteral("Für ausgezogene Bewohner und frühere Eigentümer vor dem neuen Abrechnungszeitraum"));
    m_vortragen = option(6, QStringLiteral("Zählerstände vortragen"), QStringLiteral("cxCheckBoxVortragen"),
                         QStringLiteral("Zähler-Endstand als Zähler-Anfangsstand für alle Bewohner/Eigentümer setzen"));
    og->addWidget(new QLabel(QStringLiteral("Wenn alle Abrechnungen für das alte Wirtschaftsjahr fertiggestellt sind!"), optionen), 8, 0, 1, 2);
    l->addWidget(optionen);

    auto* bar = new QHBoxLayout;
    QPushButton* ok = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Speichern"), QKeySequence(QStringLiteral("Ctrl+S")));
    QPushButton* abbruch =
        Fensterteile::barButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    QPushButton* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral(" &Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch();
    l->addLayout(bar);
    connect(ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(446); });
    l->setSizeConstraint(QLayout::SetFixedSize);
    TVars::ApplyVistaLook(this);
}

bool TNeuesWSDLG::Ausfuehren(int onr, int art, const QDate& bkVon, const QDate& bkBis, const QDate& hkVon, const QDate& hkBis, Dataset& haus)
{
    m_onr = onr;
    m_art = art;
    m_haus = &haus;
    m_kopf->setText(Vars->AktHausText + QStringLiteral("   Haus ") + QString::number(onr));
    auto alt = [](const QDate& v, const QDate& b) {
        return QStringLiteral("(Aktuell: ") + v.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" bis ")
            + b.toString(QStringLiteral("dd.MM.yyyy")) + u')';
    };
    m_bkAktuell->setText(alt(bkVon, bkBis));
    m_hkAktuell->setText(alt(hkVon, hkBis));
    m_bkVon->setText(NW::vorbelegung(bkVon));
    m_bkBis->setText(NW::vorbelegung(bkBis));
    m_hkVon->setText(NW::vorbelegung(hkVon));
    m_hkBis->setText(NW::vorbelegung(hkBis));
    m_name->setText(NW::speichername(bkVon));
    if (art == 1) {
        m_bkTitel->setText(QStringLiteral("Neuer WEG-Abrechnungszeitraum:"));
        m_hkPanel->hide();
    }
    return exec() == Accepted;
}

bool TNeuesWSDLG::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TNeuesWSDLG::OKBtnClick()
{
    NW::Eingabe e;
    e.onr = m_onr;
    e.art = m_art;
    e.bkVon = m_bkVon->datum();
    e.bkBis = m_bkBis->datum();
    e.hkVon = m_hkVon->datum();
    e.hkBis = m_hkBis->datum();
    e.sichern = m_sichern->isChecked();
    e.nullen = m_nullen->isChecked();
    e.vortragen = m_vortragen->isChecked();
    e.name = m_name->text();
    e.anfangUndEnde = Zaehlerstaende::anfangUndEnde(m_onr);
    const NW::Fehler f = NW::pruefen(e);
    if (f.feld != NW::Feld::Keins) {
        MsgDlg(f.text, MsgKind::Information);
        QWidget* ziel = f.feld == NW::Feld::BkVon ? m_bkVon
            : f.feld == NW::Feld::BkBis           ? m_bkBis
            : f.feld == NW::Feld::HkVon           ? m_hkVon
            : f.feld == NW::Feld::HkBis           ? static_cast<QWidget*>(m_hkBis)
                                                  : m_name;
        ziel->setFocus();
        return;
    }
    // A name saved before: the user decides, as in the save dialog of the snapshots.
    if (e.sichern && Zaehlerstaende::sicherungVorhanden(m_dm.mainDatabase, m_onr, NW::sicherungsName(e))) {
        if (TaskMsgDlg(NW::kFrageUeberschreiben, {}, TaskYes | TaskNo, MsgKind::Confirmation, NW::kTitelUeberschreiben) != mrYes) {
            m_name->setFocus();
            return;
        }
        e.ueberschreiben = true;
    }
    NW::heizperiodeAngleichen(e);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Cursor {
        ~Cursor() { QApplication::restoreOverrideCursor(); }
    } cursor;
    {
        UnitOfWork uow(m_dm.mainDatabase);
        if (NW::ausfuehren(m_dm.mainDatabase, e))
            m_dm.RepairKeys();
        uow.commit();
    }
    if (m_haus && m_haus->isOpen() && !m_haus->isEmpty()) {
        if (!m_haus->isEditing())
            m_haus->edit();
        m_haus->setValue(QStringLiteral("BKVON"), e.bkVon);
        m_haus->setValue(QStringLiteral("BKBIS"), e.bkBis);
        m_haus->setValue(QStringLiteral("HKVON"), e.hkVon);
        m_haus->setValue(QStringLiteral("HKBIS"), e.hkBis);
    }
    MsgDlg(NW::kMsgGespeichert, MsgKind::Information);
    accept();
}

}
