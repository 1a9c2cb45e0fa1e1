#include "accounting/ui/TAusUmbuDlg.h"
#include "accounting/BuchenDaten.h"
#include "accounting/BuchenRegeln.h"
#include "accounting/Buchungsroutinen.h"
#include "accounting/Buchungswerte.h"
#include "accounting/ui/TWDatumDlg.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/Voreinstellungen.h"
#include "core/datamod/TDM_2.h"
#include "core/db/UnitOfWork.h"
#include "core/ui/DialogBar.h"
#include "core/ui/TNumberEdit.h"
#include "masterdata/ui/Fensterteile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cmath>

namespace domv {

namespace {
QString tag(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }
}

TAusUmbuDlg::TAusUmbuDlg(Database& db, TDM_2& dm2, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_dm2(dm2)
{
    setObjectName(QStringLiteral("AusUmbuDlg"));
    setWindowTitle(QStringLiteral("Umbuchen (auf bis zu 5 andere Sachkonten) "));
    auto* v = new QVBoxLayout(this);
    auto* kopf = new QGridLayout;
    kopf->addWidget(new QLabel(QStringLiteral("Von Konto:"), this), 0, 0);
    m_hauptKonto = new QLabel(this);
    m_hauptKonto->setObjectName(QStringLiteral("HauptKontoLabel"));
    QFont fett = m_hauptKonto->font();
    fett.setBold(true);
    m_hauptKonto->setFont(fett);
    kopf->addWidget(m_hauptKonto, 0, 1, 1, 3);
    kopf->addWidget(new QLabel(QStringLiteral("Datum:"), this), 1, 0);
    m_datum = new QLineEdit(this);
    m_datum->setObjectName(QStringLiteral("MaskEdit2"));
    m_datum->setMaxLength(10);
    m_datum->setMaximumWidth(100);
    kopf->addWidget(m_datum, 1, 1);
    kopf->setColumnStretch(3, 1);
    v->addLayout(kopf);

    for (int i = 0; i < 5; ++i) {
        Zeile& z = m_zeilen[size_t(i)];
        const QString n = QString::number(i + 1);
        auto* reihe = new QHBoxLayout;
        z.aktiv = new QCheckBox(QStringLiteral("Auf Konto:"), this);
        z.aktiv->setObjectName(QStringLiteral("CheckBox") + n);
        z.aktiv->setChecked(i == 0);
        z.aktiv->setMinimumWidth(90);
        reihe->addWidget(z.aktiv, 0, Qt::AlignTop);
        z.panel = new QWidget(this);
        z.panel->setObjectName(QStringLiteral("Panel") + n);
        auto* g = new QGridLayout(z.panel);
        g->setContentsMargins(0, 0, 0, 0);
        z.konto = new QComboBox(z.panel);
        z.konto->setObjectName(QStringLiteral("Konten%1CBox").arg(n));
        z.konto->setMinimumWidth(300);
        z.betrag = new TNumberEdit(z.panel);
        z.betrag->setObjectName(QStringLiteral("NumberEdit") + n);
        z.betrag->setDisplayFormat(QStringLiteral(",0.00"));
        z.betrag->setMaximumWidth(110);
        z.waehrung = new QLabel(z.panel);
        z.mwst = new QComboBox(z.panel);
        z.mwst->setObjectName(QStringLiteral("Mwst%1CBox").arg(n));
        z.text = new QLineEdit(z.panel);
        z.text->setObjectName(QStringLiteral("EnterEdit") + n);
        z.text->setMaxLength(70);
        z.wLabel = new QLabel(z.panel);
        z.wLabel->setObjectName(QStringLiteral("W%1Label").arg(n));
        z.wKnopf = new QPushButton(QStringLiteral("&w"), z.panel);
        z.wKnopf->setObjectName(QStringLiteral("cxW%1Btn").arg(n));
        z.wKnopf->setMaximumWidth(28);
        z.wKnopf->setAutoDefault(false);
        g->addWidget(z.konto, 0, 0, 1, 6);
        g->addWidget(new QLabel(QStringLiteral("Betrag:"), z.panel), 1, 0);
        g->addWidget(z.betrag, 1, 1);
        g->addWidget(z.waehrung, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Mwst."), z.panel), 1, 3);
        g->addWidget(z.mwst, 1, 4);
        g->addWidget(new QLabel(QStringLiteral("%"), z.panel), 1, 5);
        g->addWidget(new QLabel(QStringLiteral("Text:"), z.panel), 2, 0);
        g->addWidget(z.text, 2, 1, 1, 5);
        g->addWidget(z.wLabel, 3, 1, 1, 4);
        g->addWidget(z.wKnopf, 3, 5);
        reihe->addWidget(z.panel, 1);
        v->addLayout(reihe);
        connect(z.aktiv, &QCheckBox::toggled, z.panel, &QWidget::setVisible);
        connect(z.wKnopf, &QPushButton::clicked, this, [this, i] { WDatumWaehlen(i); });
        for (QWidget* w : {static_cast<QWidget*>(z.konto), static_cast<QWidget*>(z.mwst), static_cast<QWidget*>(z.betrag),
                           static_cast<QWidget*>(z.text)})
            w->installEventFilter(this);
    }

    auto* leiste = new QHBoxLayout;
    auto* ok = addBarButton(leiste, this, QStringLiteral("OKBtn"), QStringLiteral("&Umbuchen"));
    auto* abbruch = addBarButton(leiste, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"));
    auto* hilfe = addBarButton(leiste, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    for (QPushButton* b : {ok, abbruch, hilfe})
        b->setAutoDefault(false);
    leiste->insertStretch(0, 1);
    v->addLayout(leiste);
    connect(ok, &QPushButton::clicked, this, [this] { Fensterteile::ausfuehren(this, [this] { OKBtnClick(); }); });
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(174); });
    connect(m_datum, &QLineEdit::textEdited, this, [this] { DatumGeaendert(); });
    m_datum->installEventFilter(this);
    // The window cannot be resized.
    v->setSizeConstraint(QLayout::SetFixedSize);
    TVars::ApplyVistaLook(this);
}

TAusUmbuDlg::~TAusUmbuDlg() = default;

void TAusUmbuDlg::setHauptKonto(const QString& text)
{
    m_hauptKonto->setText(text);
}

bool TAusUmbuDlg::RuecklagenKontoPruefen(Database& db, int haus, int konto)
{
    if (KontoUmbuchung::ruecklagenKontoFrei(db, haus, konto))
        return true;
    TaskMsgDlg(KontoUmbuchung::kUeberschrift, KontoUmbuchung::ruecklagenMeldung(konto), TaskOK, MsgKind::Information);
    return false;
}

bool TAusUmbuDlg::Execute()
{
    if (!RuecklagenKontoPruefen(m_db, Haus, VonKonto))
        return false;
    return exec() == QDialog::Accepted;
}

void TAusUmbuDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TAusUmbuDlg::FormShow()
{
    const QString geld = Vars ? Vars->Geldsymbol : QString();
    m_datum->setText(tag(Datum));
    const QDate heute = QDate::currentDate();
    for (QDate& w : WDatum)
        w = heute;
    if (WDatumDlg) {
        WDatumDlg->HausNr = Haus;
        WDatumDlg->setDatumLabel(m_datum->text());
    }
    TDM_2::EntryList konten;
    m_dm2.FillKontenList(Einnahme ? 4 : 3, -1, Haus, konten);
    // The last slot whose rate matches the preset; none when no slot does.
    int satzItem = -1;
    for (int k = 1; k <= 8; ++k)
        if (Vars && std::abs(Vars->MwStSatz[size_t(k)] * 100.0 - VorgabeMwst) < 0.001)
            satzItem = k - 1;
    for (Zeile& z : m_zeilen) {
        z.waehrung->setText(geld);
        z.betrag->clear();
        z.betrag->setValue(0.0);
        z.panel->setVisible(z.aktiv->isChecked());
        {
            const QSignalBlocker b(z.konto);
            z.konto->clear();
            for (const ListEntry& k : konten)
                z.konto->addItem(k.Text, k.Key);
            z.konto->setCurrentIndex(-1);
        }
        z.mwst->clear();
        for (int k = 1; k <= 8; ++k)
            z.mwst->addItem(BuchenRegeln::SatzText(Vars ? Vars->MwStSatz[size_t(k)] * 100.0 : 0.0), k);
        z.mwst->setCurrentIndex(satzItem);
        z.text->setText(VorgabeText);
    }
    WDatumLabelsSetzen();
    m_zeilen[0].betrag->setFocus();
}

void TAusUmbuDlg::WDatumLabelsSetzen()
{
    for (size_t i = 0; i < 5; ++i)
        m_zeilen[i].wLabel->setText(QStringLiteral("W-Datum: ") + tag(WDatum[i]));
}

void TAusUmbuDlg::DatumGeaendert()
{
    const QDate d = BuchenRegeln::DatumLesen(m_datum->text().trimmed());
    if (!d.isValid())
        return;
    for (QDate& w : WDatum)
        w = d;
    if (WDatumDlg)
        WDatumDlg->setDatumLabel(m_datum->text());
    WDatumLabelsSetzen();
}

void TAusUmbuDlg::WDatumWaehlen(int zeile)
{
    if (!WDatumDlg) {
        MsgDlg(funktionNichtVerfuegbarText(QStringLiteral("Wertstellungsdatum")), MsgKind::Information);
        return;
    }
    WDatumDlg->HausNr = Haus;
    WDatumDlg->setDatumLabel(m_datum->text());
    WDatumDlg->WertDatum = WDatum[size_t(zeile)];
    if (WDatumDlg->exec() != QDialog::Accepted)
        return;
    WDatum[size_t(zeile)] = WDatumDlg->WertDatum;
    WDatumLabelsSetzen();
}

KontoUmbuchungEingabe TAusUmbuDlg::eingabe() const
{
    KontoUmbuchungEingabe e;
    e.Haus = Haus;
    e.VonKonto = VonKonto;
    e.Einnahme = Einnahme;
    e.DatumText = m_datum->text();
    for (size_t i = 0; i < 5; ++i) {
        const Zeile& z = m_zeilen[i];
        KontoUmbuchungZeile& r = e.Zeilen[i];
        r.Aktiv = z.aktiv->isChecked();
        r.Konto = z.konto->currentIndex() >= 0 ? z.konto->currentData().toInt() : -1;
        z.betrag->ParseText();
        r.Betrag = z.betrag->Value();
        if (z.mwst->currentIndex() >= 0)
            r.Mwst = BuchenRegeln::SatzAusText(z.mwst->currentText());
        r.Text = z.text->text();
        r.WDatum = WDatum[i];
    }
    return e;
}

void TAusUmbuDlg::melden(const QString& text)
{
    TaskMsgDlg(KontoUmbuchung::kUeberschrift, text, TaskOK, MsgKind::Information);
}

void TAusUmbuDlg::OKBtnClick()
{
    const KontoUmbuchungEingabe e = eingabe();
    const KontoUmbuchungPruefung p = KontoUmbuchung::pruefen(m_db, e);
    if (!p.ok()) {
        melden(p.Meldung);
        if (p.DatumFokus)
            m_datum->setFocus();
        else if (p.Zeile >= 0)
            m_zeilen[size_t(p.Zeile)].konto->setFocus();
        return;
    }
    Summe = p.Summe;
    Buchungswerte& bw = buchungswerte();
    int belegNr = bw.LfdBelegNr;
    {
        Buchungsroutinen routinen(m_db, *Vars);
        const auto frage = brennstoffFrage ? brennstoffFrage : Buchungsroutinen::brennstoffmengeStandard().funktion();
        if (frage)
            // A quantity not confirmed is written as 0; the row is posted all the same.
            routinen.Brennstoffmenge = [frage](const QString& einheit, const QString& betrag, std::optional<double> vorgabe) {
                return std::optional<double>(frage(einheit, betrag, vorgabe).value_or(0.0));
            };
        UnitOfWork uow(m_db);
        Buchungen = KontoUmbuchung::buchen(routinen, e, p.Datum, belegNr, voreinstellungen().BuchAutoBel);
        // The house's counter moves on with the postings that used its numbers.
        if (belegNr != bw.LfdBelegNr)
            BuchenDaten(m_db).SaveBelegNr(Haus, belegNr);
        uow.commit();
    }
    bw.LfdBelegNr = belegNr;
    accept();
}

bool TAusUmbuDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress)
        if (TVars::EnterToTab(qobject_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
            return true;
    return QDialog::eventFilter(o, e);
}

}
