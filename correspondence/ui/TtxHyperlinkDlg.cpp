#include "correspondence/ui/TtxHyperlinkDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "correspondence/Textregeln.h"
#include "correspondence/ui/OkAbbruchLeiste.h"
#include "correspondence/ui/TX.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TtxHyperlinkDlg::TtxHyperlinkDlg(TX& tx, QWidget* parent)
    : QDialog(parent)
    , m_tx(tx)
{
    setObjectName(QStringLiteral("txHyperlinkDlg"));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("EnterEditText"));
    m_link = new QLineEdit(this);
    m_link->setObjectName(QStringLiteral("EnterEditLink"));
    auto* hinweis = new QLabel(QStringLiteral("z.B. www.domvira.de"), this);
    hinweis->setStyleSheet(QStringLiteral("color: navy;"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Text:"), m_text);
    form->addRow(QStringLiteral("Link auf:"), m_link);
    form->addRow(QString(), hinweis);
    okAbbruchLeiste(this, form, [this] { OKBtnClick(); });
    setMinimumSize(436, 147);

    // Inside a link field the dialog edits it; else a new link for the selection.
    m_feld = m_tx.FieldAtInputPos();
    if (m_feld && m_tx.FieldType(m_feld) == 1) {
        setWindowTitle(QStringLiteral("Link bearbeiten"));
        m_text->setText(m_tx.FieldText(m_feld));
        for (const TxDokument::Feld& f : m_tx.Fields())
            if (f.id == m_feld)
                m_link->setText(f.ziel);
    } else {
        m_feld = 0;
        setWindowTitle(QStringLiteral("Neuer Link"));
        m_text->setText(m_tx.SelText());
        m_link->setText(QStringLiteral("www."));
    }
    m_text->setFocus();
    TVars::ApplyVistaLook(this);
}

bool TtxHyperlinkDlg::OKBtnClick()
{
    const QString meldung = Textregeln::linkPruefen(m_text->text(), m_link->text());
    if (!meldung.isEmpty()) {
        MsgDlg(meldung, MsgKind::Information);
        (m_text->text().isEmpty() ? m_text : m_link)->setFocus();
        return false;
    }
    if (m_feld) {
        // The edited link stays where it was: removed and written anew at its start.
        const int start = m_tx.FieldStart(m_feld);
        m_tx.FieldDelete(m_feld);
        m_tx.setSelStart(std::max(0, start));
        m_tx.setSelLength(0);
    } else if (m_tx.SelLength() > 0) {
        m_tx.setSelText(QString());
    }
    m_tx.LinkInsert(m_text->text(), m_link->text());
    accept();
    return true;
}

}
