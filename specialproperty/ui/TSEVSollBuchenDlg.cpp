#include "specialproperty/ui/TSEVSollBuchenDlg.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TU1_DM.h"
#include "core/db/Database.h"
#include "core/ui/TNumberEdit.h"
#include "masterdata/ui/Fensterteile.h"
#include "specialproperty/ui/SEVPostenfelder.h"
#include "specialproperty/SEVVerbuchung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace domv {

TSEVSollBuchenDlg::TSEVSollBuchenDlg(Database& db, SEVSollBuchung& regeln, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_regeln(regeln)
{
    setObjectName(QStringLiteral("SEVSollBuchenDlg"));
    setWindowTitle(QStringLiteral("Sollstellung buchen"));
    setMinimumWidth(560);
    if (Vars)
        TVars::ApplyVistaLook(this);

    m_gruppe = new QGroupBox(QStringLiteral("Buchen:"), this);
    m_gruppe->setObjectName(QStringLiteral("cxGroupBox2"));
    m_haus = new QLabel(m_gruppe);
    m_haus->setObjectName(QStringLiteral("LabelHaus"));
    m_vertrag = new QLabel(m_gruppe);
    m_vertrag->setObjectName(QStringLiteral("LabelSEVKNR"));
    m_datumEdit = Fensterteile::edit(m_gruppe, QStringLiteral("DatumBuchEdit"), 10);
    m_datumEdit->setFixedWidth(100);
    m_konto = new QLabel(m_gruppe);
    m_konto->setObjectName(QStringLiteral("LabelKonto"));
    m_bank = new QLabel(m_gruppe);
    m_bank->setObjectName(QStringLiteral("LabelSEVBank"));
    m_felder = new SEVPostenfelder(m_gruppe);

    auto* form = new QGridLayout(m_gruppe);
    int z = 0;
    const auto zeile = [&](const QString& label, QWidget* w) {
        form->addWidget(new QLabel(label, m_gruppe), z, 0);
        form->addWidget(w, z++, 1);
    };
    zeile(QStringLiteral("Haus:"), m_haus);
    zeile(QStringLiteral("SE-Vertrag:"), m_vertrag);
    form->addWidget(new QLabel(QStringLiteral("Datum:"), m_gruppe), z, 0);
    form->addWidget(m_datumEdit, z++, 1, Qt::AlignLeft);
    zeile(QStringLiteral("Konto:"), m_konto);
    zeile(QStringLiteral("SEV-Konto:"), m_bank);
    form->addWidget(new QLabel(QStringLiteral("Bel.-Nr.:"), m_gruppe), z, 0);
    form->addLayout(m_felder->belegZeile(), z++, 1);
    zeile(QStringLiteral("Text:"), m_felder->text);
    form->addWidget(m_felder->srl, z++, 1);
    form->addWidget(new QLabel(QStringLiteral("Betrag:"), m_gruppe), z, 0);
    form->addLayout(m_felder->betragZeile(), z++, 1);

    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    m_ok = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Buchen"));
    m_abbruch = Fensterteile::barButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"));
    m_hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("Hilfe"), QKeySequence(Qt::Key_F1));
    auto* v = new QVBoxLayout(this);
    v->addWidget(m_gruppe);
    v->addStretch(1);
    v->addLayout(bar);

    connect(m_datumEdit, &QLineEdit::editingFinished, this,
            Fensterteile::geschuetzt(this, [this] { DatumBuchEditPropertiesEditValueChanged(); }));
    connect(m_felder->mwst, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] { BMwstCBoxChange(); }));
    connect(m_felder->betrag, &QLineEdit::editingFinished, this, Fensterteile::geschuetzt(this, [this] { BMwstCBoxChange(); }));
    connect(m_ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(453); });
}

void TSEVSollBuchenDlg::setBeschriftung(const QString& titel, const QString& okText, const QString& gruppe)
{
    setWindowTitle(titel);
    m_ok->setText(okText);
    m_gruppe->setTitle(gruppe);
}

void TSEVSollBuchenDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Fensterteile::ausfuehren(this, [this] { FormShow(); });
}

void TSEVSollBuchenDlg::FormShow()
{
    m_bereit = false;
    const std::optional<SEVPosten> p = m_regeln.verbuchung().postenLesen(BNR);
    if (!p)
        return;
    m_haus->setText(TVars::ObjektText(p->ONR, false, m_db));
    m_vertrag->setText(TU1_DM::SEVKontoBezeichnung(m_db, p->SEVKNR, p->ONR));
    const QStringList arten = Vars ? (p->KNR < 60 ? Vars->SEVAusgabeArten : Vars->SEVEinnahmeArten) : QStringList();
    m_konto->setText(QString::number(p->KNR) + QStringLiteral(" - ") + arten.value(p->KNR % 10));
    {
        Query q(m_db, QStringLiteral("select KURZBEZ, KONTO, BLZ, BEZEICHNUNG from banken where NR=:NR"));
        q.bind(QStringLiteral("NR"), p->SEVBANKNR);
        q.exec();
        m_bank->setText(q.next() ? q.value(0).toString() + QStringLiteral(" -> ") + QStringLiteral("Kto. ") + q.value(1).toString()
                                       + QStringLiteral(", BLZ ") + q.value(2).toString() + QStringLiteral(", ")
                                       + q.value(3).toString()
                                 : QString());
    }
    m_felder->mwstSaetzeSetzen([&p](double satz) { return std::fabs(satz - p->MWST) < 0.0001; });
    m_felder->beleg->setValue(p->BELEGNR);
    m_felder->betrag->setValue(p->BETRAG);
    m_felder->text->setText(p->TEXT);
    m_felder->srl->setVisible(p->STATUS == 1 || p->STATUS == 3);
    m_felder->srl->setChecked(m_felder->srl->isVisibleTo(this));
    m_datumEdit->setText(Datum.toString(QStringLiteral("dd.MM.yyyy")));
    m_bereit = true;
    BMwstCBoxChange();
}

void TSEVSollBuchenDlg::DatumBuchEditPropertiesEditValueChanged()
{
    const QString meldung = SEVSollBuchung::DatumPruefen(m_datumEdit->text());
    if (!meldung.isEmpty()) {
        MsgDlg(meldung, MsgKind::Information);
        m_datumEdit->setFocus();
        return;
    }
    Datum = QDate::fromString(m_datumEdit->text().trimmed(), QStringLiteral("dd.MM.yyyy"));
}

void TSEVSollBuchenDlg::BMwstCBoxChange()
{
    if (m_bereit)
        m_felder->mwstZeigen();
}

void TSEVSollBuchenDlg::OKBtnClick()
{
    m_felder->betrag->ParseText();
    m_felder->beleg->ParseText();
    SEVSollBuchenEingabe e;
    e.datum = Datum;
    e.text = m_felder->text->text();
    e.betrag = m_felder->betrag->Value();
    e.belegNr = m_felder->beleg->Value();
    e.srlSichtbar = m_felder->srl->isVisibleTo(this);
    e.srl = m_felder->srl->isChecked();
    e.mwst = m_felder->mwst->currentData().toDouble();
    const QString meldung = m_regeln.eingabePruefen(BNR, e);
    if (!meldung.isEmpty()) {
        const bool bank = meldung != SEVSollBuchung::kMsgText && meldung != SEVSollBuchung::kMsgBetrag;
        MsgDlg(meldung, bank ? MsgKind::Error : MsgKind::Information);
        if (meldung == SEVSollBuchung::kMsgText)
            m_felder->text->setFocus();
        else if (meldung == SEVSollBuchung::kMsgBetrag)
            m_felder->betrag->setFocus();
        return;
    }
    m_eingabe = e;
    accept();
}

}
