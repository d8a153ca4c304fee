// The invoice store's readers: invoice lists read into a tree of headers and their lines, and
// the cart read back from its saved line texts.
#include "FuzzInput.h"

#include "core/CartLines.h"
#include "invoices/InvDSMgr.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

// The first byte picks the reader; the rest is cut at the first separator byte into two parts, and
// the second is empty when there is no separator.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::uint8_t selector = data[0];
    const auto parts = fuzz::split(fuzz::bytes(data + 1, size - 1), 2);
    const auto object = [](std::string_view text) {
        // Text that is not JSON, or not an object, gives an empty object, so the readers are also
        // run without any fields.
        return QJsonDocument::fromJson(QByteArray(text.data(), static_cast<qsizetype>(text.size())))
            .object();
    };
    switch (selector % 3) {
    case 0: {
        QList<TreeViewItemData> nodes = InvDSMgr::readHeaders(object(parts[0]));
        // Bit 3 sets the flag apart from the case: selectors 0 and 9 both come here, the first
        // with false and the second with true.
        const QList<InvDetailInfo> lines = InvDSMgr::readLines(object(parts[1]), selector & 8);
        // Every line is offered to every header, whether or not their invoice numbers agree.
        for (TreeViewItemData& node : nodes)
            for (const InvDetailInfo& line : lines)
                node.AddChild(line);
        for (TreeViewItemData& node : nodes) {
            // Asks for the places just past the last child and before the first, which the tree
            // has to withstand.
            node.GetChild(node.ChildCount());
            node.GetChild(-1);
            node.DeleteALLChecked();
        }
        break;
    }
    case 1:
        CartLines::readCart(QString::fromUtf8(parts[0].data(), qsizetype(parts[0].size())));
        break;
    default:
        CartLines::readCount(QString::fromUtf8(parts[0].data(), qsizetype(parts[0].size())));
        CartLines::readInvoiceNo(QString::fromUtf8(parts[1].data(), qsizetype(parts[1].size())));
        CartLines::statusOk(QString::fromUtf8(parts[1].data(), qsizetype(parts[1].size())));
        break;
    }
    return 0;
}
