#include "correspondence/ui/TtxSuchenDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "correspondence/ui/TX.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TtxSuchenDlg::TtxSuchenDlg(TX& tx, bool ersetzen, QWidget* parent)
    : QDialog(parent)
    , m_tx(tx)
{
    setObjectName(ersetzen ? QStringLiteral("txErsetzenDlg") : QStringLiteral("txSuchenDlg"));
    setWindowTitle(ersetzen ? QStringLiteral("Ersetzen") : QStringLiteral("Suchen"));
    m_suchen = new QLineEdit(this);
    m_suchen->setObjectName(QStringLiteral("SuchenEdit"));
    // A selection within one line is the likely search text.
    const QString auswahl = m_tx.SelText();
    if (!auswahl.isEmpty() && !auswahl.contains(QChar::ParagraphSeparator) && auswahl.size() < 100)
        m_suchen->setText(auswahl);
    m_grossKlein = new QCheckBox(QStringLiteral("&Groß-/Kleinschreibung beachten"), this);
    m_grossKlein->setObjectName(QStringLiteral("GrossKleinCBox"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Suchen &nach:"), m_suchen);
    if (ersetzen) {
        m_ersatz = new QLineEdit(this);
        m_ersatz->setObjectName(QStringLiteral("ErsetzenEdit"));
        form->addRow(QStringLiteral("Ersetzen &durch:"), m_ersatz);
    }
    form->addRow(QString(), m_grossKlein);
    auto* weiter = new QPushButton(QStringLiteral("&Weitersuchen"), this);
    weiter->setObjectName(QStringLiteral("WeitersuchenBtn"));
    weiter->setDefault(true);
    connect(weiter, &QPushButton::clicked, this, [this] { WeitersuchenClick(); });
    auto* knoepfe = new QVBoxLayout;
    knoepfe->addWidget(weiter);
    if (ersetzen) {
        auto* eins = new QPushButton(QStringLiteral("&Ersetzen"), this);
        eins->setObjectName(QStringLiteral("ErsetzenBtn"));
        auto* alle = new QPushButton(QStringLiteral("&Alle ersetzen"), this);
        alle->setObjectName(QStringLiteral("AlleErsetzenBtn"));
        connect(eins, &QPushButton::clicked, this, [this] { ErsetzenClick(); });
        connect(alle, &QPushButton::clicked, this, [this] { AlleErsetzenClick(); });
        knoepfe->addWidget(eins);
        knoepfe->addWidget(alle);
    }
    auto* schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    schliessen->setObjectName(QStringLiteral("SchliessenBtn"));
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);
    knoepfe->addWidget(schliessen);
    knoepfe->addStretch(1);
    auto* lay = new QHBoxLayout(this);
    lay->addLayout(form, 1);
    lay->addLayout(knoepfe);
    TVars::ApplyVistaLook(this);
}

bool TtxSuchenDlg::begriffDa()
{
    if (!m_suchen->text().isEmpty())
        return true;
    MsgDlg(QStringLiteral("Bitte einen Suchbegriff eingeben."), MsgKind::Information);
    return false;
}

int TtxSuchenDlg::finden(int ab) const
{
    const Qt::CaseSensitivity cs = m_grossKlein->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return int(m_tx.Text().indexOf(m_suchen->text(), ab, cs));
}

bool TtxSuchenDlg::auswahlIstTreffer() const
{
    const Qt::CaseSensitivity cs = m_grossKlein->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return m_tx.SelLength() > 0 && m_tx.SelText().compare(m_suchen->text(), cs) == 0;
}

// A place that overlaps a field is left alone: replacing it would take the whole field.
bool TtxSuchenDlg::ersetzbar(int pos, int laenge) const
{
    for (const TxDokument::Feld& f : m_tx.Fields()) {
        const int s = m_tx.FieldStart(f.id), e = m_tx.FieldEnd(f.id);
        if (s >= 0 && pos < e && pos + laenge > s)
            return false;
    }
    return true;
}

bool TtxSuchenDlg::ersetzeAuswahl(const QString& neu)
{
    if (!ersetzbar(m_tx.SelStart(), m_tx.SelLength()))
        return false;
    if (neu.isEmpty()) {
        m_tx.Delete();
        return true;
    }
    return m_tx.tippen(neu);
}

bool TtxSuchenDlg::WeitersuchenClick()
{
    if (!begriffDa())
        return false;
    int pos = finden(m_tx.SelStart() + m_tx.SelLength());
    if (pos < 0)
        pos = finden(0);
    if (pos < 0) {
        MsgDlg(QStringLiteral("\"%1\" wurde nicht gefunden.").arg(m_suchen->text()), MsgKind::Information);
        return false;
    }
    m_tx.setSelStart(pos);
    m_tx.setSelLength(int(m_suchen->text().size()));
    return true;
}

void TtxSuchenDlg::ErsetzenClick()
{
    if (!begriffDa() || !m_ersatz)
        return;
    if (auswahlIstTreffer())
        ersetzeAuswahl(m_ersatz->text());
    WeitersuchenClick();
}

int TtxSuchenDlg::AlleErsetzenClick()
{
    if (!begriffDa() || !m_ersatz)
        return 0;
    const QString neu = m_ersatz->text();
    int anzahl = 0;
    // Searching on after each replaced text keeps a replacement that holds the
    // searched text from being found again.
    const int laenge = int(m_suchen->text().size());
    for (int pos = finden(0); pos >= 0;) {
        m_tx.setSelStart(pos);
        m_tx.setSelLength(laenge);
        if (ersetzeAuswahl(neu)) {
            ++anzahl;
            pos = finden(pos + int(neu.size()));
        } else {
            pos = finden(pos + laenge);
        }
    }
    MsgDlg(anzahl == 0 ? QStringLiteral("\"%1\" wurde nicht gefunden.").arg(m_suchen->text())
                       : QStringLiteral("%1 Stelle(n) ersetzt.").arg(anzahl),
           MsgKind::Information);
    return anzahl;
}

}
