#include "reserves/ui/TRuecklUmbuchenDlg.h"
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/ui/TNumberEdit.h"
#include "reserves/ui/TRueckLDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace domv {

namespace {
const QString kKeineObjekte = QStringLiteral("<keine Objekte gefunden>");
const QString kKeineEintraege = QStringLiteral("<keine Einträge vorhanden>");
enum Spalte { Konto, Eigentuemer, Anteil, Hausgeld, DavonRL, Soll, Differenz };

QString geld(double v) { return formatFloat(QStringLiteral("#,##0.00"), v); }

// A typed amount in German writing ("1.234,56" or "1234,56"); nothing when it is none.
std::optional<double> betrag(QString t)
{
    t = t.trimmed().remove(u'.');
    bool ok = false;
    const double v = QLocale(QLocale::German).toDouble(t, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}
}

TRuecklUmbuchenDlg::TRuecklUmbuchenDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_umbuchung(db, *Vars)
{
    setObjectName(QStringLiteral("TRuecklUmbuchenDlg"));
    setWindowTitle(QStringLiteral("Rücklagen umbuchen"));
    auto* haupt = new QVBoxLayout(this);
    auto* kopf = new QGridLayout;
    m_objekte = new QComboBox(this);
    m_objekte->setObjectName(QStringLiteral("cbObjekte"));
    m_objekte->setMinimumWidth(420);
    m_ruecklagen = new QComboBox(this);
    m_ruecklagen->setObjectName(QStringLiteral("cbRuecklagen"));
    m_geplant = new TNumberEdit(this);
    m_geplant->setObjectName(QStringLiteral("edGeplant"));
    m_geplant->setDisplayFormat(QStringLiteral("#,##0.00"));
    m_rechnen = new QPushButton(QStringLiteral("Berechnen"), this);
    m_rechnen->setObjectName(QStringLiteral("btnRechnen"));
    m_umbuchen = new QPushButton(QStringLiteral("Umbuchen"), this);
    m_umbuchen->setObjectName(QStringLiteral("btnUmbuchen"));
    m_umbuchen->setEnabled(false);
    kopf->addWidget(new QLabel(QStringLiteral("Objekt: "), this), 0, 0);
    kopf->addWidget(m_objekte, 0, 1, 1, 3);
    kopf->addWidget(new QLabel(QStringLiteral("Rücklage:"), this), 1, 0);
    kopf->addWidget(m_ruecklagen, 1, 1, 1, 3);
    kopf->addWidget(new QLabel(QStringLiteral("geplante Rücklagen: "), this), 2, 0);
    kopf->addWidget(m_geplant, 2, 1);
    kopf->addWidget(m_rechnen, 2, 2);
    kopf->addWidget(m_umbuchen, 2, 3);
    haupt->addLayout(kopf);

    m_grid = new QTableWidget(0, 7, this);
    m_grid->setObjectName(QStringLiteral("cxGridAbrAnteileEig"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Konto"), QStringLiteral("Eigentümer"), QStringLiteral("Anteil"),
                                       QStringLiteral("Bez. Hausgeld"), QStringLiteral("davon RL"), QStringLiteral("Soll-Rücklage"),
                                       QStringLiteral("Differenz")});
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionResizeMode(Eigentuemer, QHeaderView::Stretch);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_grid->setMinimumSize(760, 260);
    haupt->addWidget(m_grid);
    m_fuss = new QLabel(this);
    m_fuss->setObjectName(QStringLiteral("lblSummen"));
    haupt->addWidget(m_fuss);
    haupt->addWidget(new QLabel(QStringLiteral("* die Beträge der Spalte \"Differenz\" können geändert werden"), this));
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    m_schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    m_schliessen->setObjectName(QStringLiteral("btnSchliessen"));
    unten->addWidget(m_schliessen);
    haupt->addLayout(unten);
    setFixedSize(sizeHint());

    connect(m_objekte, &QComboBox::currentIndexChanged, this, [this] { cbObjektePropertiesChange(); });
    connect(m_ruecklagen, &QComboBox::currentIndexChanged, this,
            [this] { m_rechnen->setEnabled(haus() >= 0 && kontoVz() > 0); });
    connect(m_rechnen, &QPushButton::clicked, this, [this] { btnRechnenClick(); });
    connect(m_umbuchen, &QPushButton::clicked, this, [this] { btnUmbuchenClick(); });
    connect(m_schliessen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (!m_fuellt && i->column() == Differenz)
            differenzGeaendert(i->row());
    });
}

void TRuecklUmbuchenDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormShow();
}

void TRuecklUmbuchenDlg::FormShow()
{
    if (TRueckLDlg* abr = TRueckLDlg::offen())
        abr->Umgebucht = false;
    const QSignalBlocker sperre(m_objekte);
    m_objekte->clear();
    const QStringList haeuser = m_umbuchung.haeuser();
    if (haeuser.isEmpty()) {
        m_objekte->addItem(kKeineObjekte);
    } else {
        m_objekte->addItems(haeuser);
        const QString akt = QStringLiteral("%1").arg(Vars ? Vars->AktONR : 0, 3, 10, QLatin1Char('0'));
        int i = 0;
        for (int n = 0; n < haeuser.size(); ++n)
            if (haeuser[n].startsWith(akt))
                i = n;
        m_objekte->setCurrentIndex(i);
    }
    cbObjektePropertiesChange();
}

int TRuecklUmbuchenDlg::haus() const
{
    const QString t = m_objekte->currentText();
    if (t == kKeineObjekte || t.isEmpty())
        return -1;
    bool ok = false;
    const int onr = t.left(3).toInt(&ok);
    return ok ? onr : -1;
}

int TRuecklUmbuchenDlg::kontoVz() const
{
    const QString t = m_ruecklagen->currentText();
    if (t == kKeineEintraege || t.isEmpty())
        return -1;
    bool ok = false;
    const int k = t.left(5).toInt(&ok);
    return ok ? k : -1;
}

void TRuecklUmbuchenDlg::cbObjektePropertiesChange()
{
    m_ergebnis = {};
    m_summeDifferenz = 0.0;
    tabelleFuellen();
    const QSignalBlocker sperre(m_ruecklagen);
    m_ruecklagen->clear();
    const int onr = haus();
    const QStringList liste = onr >= 0 ? m_umbuchung.ruecklagen(onr) : QStringList();
    if (liste.isEmpty())
        m_ruecklagen->addItem(kKeineEintraege);
    else
        m_ruecklagen->addItems(liste);
    m_ruecklagen->setCurrentIndex(0);
    m_rechnen->setEnabled(onr >= 0 && kontoVz() > 0);
}

void TRuecklUmbuchenDlg::btnRechnenClick()
{
    if (haus() < 0 || kontoVz() <= 0)
        return;
    m_geplant->ParseText();
    const Ruecklagenumbuchung::Ergebnis e = m_umbuchung.berechnen(haus(), kontoVz(), m_geplant->Value());
    if (!e.fehler.isEmpty()) {
        MsgDlg(e.fehler, MsgKind::Warning);
        return;
    }
    m_ergebnis = e;
    m_summeDifferenz = 0.0;
    tabelleFuellen();
    // Once something can be re-booked the button stays enabled.
    if (e.umbuchbar)
        m_umbuchen->setEnabled(true);
}

void TRuecklUmbuchenDlg::tabelleFuellen()
{
    m_fuellt = true;
    m_grid->setRowCount(0);
    m_grid->setRowCount(int(m_ergebnis.zeilen.size()));
    for (int r = 0; r < m_ergebnis.zeilen.size(); ++r) {
        const auto& z = m_ergebnis.zeilen[r];
        const QStringList werte{QString::number(z.KNR), z.Eigentuemer, formatFloat(QStringLiteral("#,##0.0000"), z.Anteil),
                                geld(z.BezHausgeld), geld(z.DavonRL), geld(z.SollRuecklage), geld(z.Differenz)};
        for (int c = 0; c < werte.size(); ++c) {
            auto* item = new QTableWidgetItem(werte[c]);
            if (c != Differenz)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c >= Anteil)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, c, item);
        }
    }
    m_fuellt = false;
    fussZeigen();
}

void TRuecklUmbuchenDlg::differenzGeaendert(int zeile)
{
    if (zeile < 0 || zeile >= m_ergebnis.zeilen.size())
        return;
    auto& z = m_ergebnis.zeilen[zeile];
    const std::optional<double> neu = betrag(m_grid->item(zeile, Differenz)->text());
    if (!neu) {
        MsgDlg(Ruecklagenumbuchung::kMsgBetragUngueltig, MsgKind::Warning);
    } else {
        const double wert = std::round(*neu * 100.0) / 100.0;
        m_summeDifferenz += wert - z.Differenz;
        z.Differenz = wert;
    }
    m_fuellt = true;
    m_grid->item(zeile, Differenz)->setText(geld(z.Differenz));
    m_fuellt = false;
    fussZeigen();
}

void TRuecklUmbuchenDlg::fussZeigen()
{
    double anteil = 0, hausgeld = 0, rl = 0, soll = 0;
    for (const auto& z : m_ergebnis.zeilen) {
        anteil += z.Anteil;
        hausgeld += z.BezHausgeld;
        rl += z.DavonRL;
        soll += z.SollRuecklage;
    }
    m_fuss->setText(QStringLiteral("Summen: Anteil %1   Bez. Hausgeld %2   davon RL %3   Soll-Rücklage %4   Differenz %5")
                        .arg(geld(anteil), geld(hausgeld), geld(rl), geld(soll), geld(m_summeDifferenz)));
}

void TRuecklUmbuchenDlg::btnUmbuchenClick()
{
    if (m_ergebnis.zeilen.isEmpty() || !m_ergebnis.bis.isValid())
        return;
    const QString text = QStringLiteral("Die Umbuchungen werden nun gebucht. Dazu werden am ") +
                         m_ergebnis.bis.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" die Umbuchungen erstellt. Fortfahren?");
    if (MsgDlg(text, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    if (TRueckLDlg* abr = TRueckLDlg::offen())
        abr->Umgebucht = true;
    try {
        m_umbuchung.umbuchen(haus(), kontoVz(), m_ergebnis.zeilen, m_ergebnis.bis, m_ergebnis.bank);
    } catch (const std::exception& f) {
        // The owners before were re-booked; that owner and those after him are as they were.
        MsgDlg(QStringLiteral("Die Umbuchung wurde abgebrochen: ") + QString::fromUtf8(f.what()), MsgKind::Error);
    }
    btnRechnenClick();
}

}
