#include "settlements/ui/TWiplHeizDlg.h"

#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsMessages.h"
#include "core/db/Database.h"
#include "core/ui/TInputBetragDlg.h"
#include "core/ui/TNumberEdit.h"
#include "masterdata/ui/Fensterteile.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace domv {

namespace {

enum Spalte { Whg, Bezeichnung, Name, Von, Bis, Konto, Letzte, Geplant, Spalten };
const QString kZahl = QStringLiteral("#,##0.00");

}

TWiplHeizDlg::TWiplHeizDlg(Database& db, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
    , m_db(db)
    , m_regeln(db)
{
    setObjectName(QStringLiteral("WiplHeizDlg"));
    setWindowTitle(QStringLiteral("Geplante Heizkosten"));
    auto* v = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    QPushButton* zurueck = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Zurück"));
    QPushButton* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch();
    v->addLayout(bar);
    auto* hinweis = new QLabel(QStringLiteral("2a. Geben Sie die geplanten Gesamtheizkosten ein und klicken Sie den Schalter \"Umlegen\".\n"
                                              "Aufgrund der letzten internen Heizkostenabrechnung werden die individuellen Heizkostenbeträge \n"
                                              "pro Wohneinheit berechnet. Hinweis: Heizkostenabrechnung muss bereits erstellt worden sein."),
                               this);
    hinweis->setObjectName(QStringLiteral("HinweisPanel"));
    v->addWidget(hinweis);
    auto* z1 = new QHBoxLayout;
    z1->addWidget(new QLabel(QStringLiteral("Heizkosten aufgrund der letzten internen Heizkostenabrechnung:"), this));
    m_letzte = new QLabel(this);
    m_letzte->setObjectName(QStringLiteral("LetzteLabel"));
    z1->addWidget(m_letzte);
    z1->addStretch();
    v->addLayout(z1);
    auto* z2 = new QHBoxLayout;
    m_geplantText = new QLabel(this);
    m_geplantText->setObjectName(QStringLiteral("GeplantLabel"));
    z2->addWidget(m_geplantText);
    m_gesamt = new TNumberEdit(this);
    m_gesamt->setObjectName(QStringLiteral("GesamtEdit"));
    m_gesamt->setDisplayFormat(QStringLiteral(",0.00"));
    z2->addWidget(m_gesamt);
    m_umlegen = new QPushButton(QStringLiteral("Umlegen"), this);
    m_umlegen->setObjectName(QStringLiteral("BerechnenBitBtn"));
    m_umlegen->setAutoDefault(false);
    z2->addWidget(m_umlegen);
    z2->addStretch();
    v->addLayout(z2);
    m_grid = new QTableWidget(0, Spalten, this);
    m_grid->setObjectName(QStringLiteral("cxGridWiplHeiz"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Whg."), QStringLiteral("Bezeichnung"), QStringLiteral("Name"), QStringLiteral("Von"),
                                       QStringLiteral("Bis"), QStringLiteral("Konto"), QStringLiteral("Letzte HK-Abr."), QStringLiteral("Geplant")});
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_grid->horizontalHeader()->setSectionResizeMode(Name, QHeaderView::Stretch);
    v->addWidget(m_grid, 1);
    auto* z3 = new QHBoxLayout;
    m_aendern = new QPushButton(QStringLiteral("Einzelne Position ändern"), this);
    m_aendern->setObjectName(QStringLiteral("AendernBitBtn"));
    m_aendern->setAutoDefault(false);
    z3->addWidget(m_aendern);
    z3->addStretch();
    v->addLayout(z3);

    connect(zurueck, &QPushButton::clicked, this, &QDialog::accept);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(328); });
    connect(m_umlegen, &QPushButton::clicked, this, &TWiplHeizDlg::BerechnenBitBtnClick);
    connect(m_aendern, &QPushButton::clicked, this, &TWiplHeizDlg::AendernBitBtnClick);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { AendernBitBtnClick(); });
    resize(748, 517);
    TVarsMessages::ApplySizeRules(this, QSize(748, 517));
    TVarsMessages::LoadFormPos(QStringLiteral("TWiplHeizDlg"), this);
}

TWiplHeizDlg::~TWiplHeizDlg()
{
    TVarsMessages::SaveFormPos(QStringLiteral("TWiplHeizDlg"), this);
}

bool TWiplHeizDlg::oeffnen()
{
    m_onr = Vars ? Vars->AktONR : 0;
    bool ok = false;
    Fensterteile::ausfuehren(this, [&] {
        const Planheizkosten::Stand s = m_regeln.oeffnen(m_onr);
        m_bewohner = s.bewohner;
        m_gesamt->setValue(s.geplantGesamt);
        ok = true;
    });
    if (!ok)
        return false;
    m_geoeffnet = true;
    const QString obez = m_db.scalar(QStringLiteral("select OBEZ from OBJEKTE where ONR=:ONR"), {{QStringLiteral("ONR"), m_onr}}).toString().trimmed();
    setWindowTitle(QStringLiteral("Geplante Heizkosten für ") + obez);
    m_geplantText->setText(m_bewohner ? QStringLiteral("Geplante Heizkosten für das neue Wirtschaftsjahr (Brennstoffkostenkonto für Bewohner):")
                                      : QStringLiteral("Geplante Heizkosten für das neue Wirtschaftsjahr (Brennstoffkostenkonto für Eigentümer):"));
    neuLesen();
    return true;
}

void TWiplHeizDlg::neuLesen(int knr)
{
    Fensterteile::ausfuehren(this, [&] { m_zeilen = m_regeln.zeilen(m_onr, m_bewohner); });
    m_grid->setRowCount(int(m_zeilen.size()));
    double t = 0.0;
    int aktuell = m_zeilen.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_zeilen.size(); ++r) {
        const Planheizkosten::Zeile& z = m_zeilen[r];
        t += z.letzte;
        if (z.knr == knr)
            aktuell = r;
        const auto zelle = [&](int spalte, const QString& text, bool zahl) {
            auto* item = new QTableWidgetItem(text);
            if (zahl)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, spalte, item);
        };
        zelle(Whg, QString::number(z.wohnung), true);
        zelle(Bezeichnung, z.bezeichnung, false);
        zelle(Name, z.name, false);
        zelle(Von, z.von.toString(QStringLiteral("dd.MM.yyyy")), false);
        zelle(Bis, z.bis.toString(QStringLiteral("dd.MM.yyyy")), false);
        zelle(Konto, TVars::KNRToStr(z.knr), false);
        zelle(Letzte, formatFloat(kZahl, z.letzte), true);
        zelle(Geplant, formatFloat(kZahl, z.geplant), true);
    }
    if (aktuell >= 0)
        m_grid->setCurrentCell(aktuell, 0);
    m_letzte->setText(formatFloat(QStringLiteral("#,##0.00 "), t) + (Vars ? Vars->Geldsymbol : QString()));
}

void TWiplHeizDlg::BerechnenBitBtnClick()
{
    m_gesamt->ParseText();
    Fensterteile::ausfuehren(this, [&] { m_regeln.umlegen(m_onr, m_bewohner, m_gesamt->Value()); });
    neuLesen();
}

void TWiplHeizDlg::AendernBitBtnClick()
{
    const int r = m_grid->currentRow();
    if (m_zeilen.isEmpty() || r < 0 || r >= m_zeilen.size()) {
        Fensterteile::listeLeer();
        return;
    }
    const Planheizkosten::Zeile z = m_zeilen[r];
    double betrag = z.geplant;
    TInputBetragDlg dlg(this);
    if (!dlg.Execute(betrag, true))
        return;
    bool ok = false;
    Fensterteile::ausfuehren(this, [&] {
        m_regeln.aendern(m_onr, z.knr, betrag);
        ok = true;
    });
    if (!ok)
        return;
    m_gesamt->ParseText();
    m_gesamt->setValue(m_gesamt->Value() + (betrag - z.geplant));
    neuLesen(z.knr);
}

void TWiplHeizDlg::done(int r)
{
    // However the window closes, the planned total typed is stored.
    if (m_geoeffnet) {
        m_gesamt->ParseText();
        Fensterteile::ausfuehren(this, [&] { m_regeln.schliessen(m_onr, m_gesamt->Value()); });
        m_geoeffnet = false;
    }
    QDialog::done(r);
}

}
