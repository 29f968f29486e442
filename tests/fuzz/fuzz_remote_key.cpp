// Remote key messages as they arrive on the socket, in pieces of any size, and the key texts
// they carry.

#include "FuzzSupport.h"
#include "companions/RemoteKeyFrame.h"
#include "companions/RemoteKeyMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    sorano::RemoteKeyFrame frame;
    const qsizetype piece = size > 0 ? 1 + data[0] % 7 : 1;
    for (qsizetype i = 0; i < bytes.size(); i += piece)
        frame.feed(bytes.sliced(i, std::min(piece, bytes.size() - i)));
    sorano::ParseRemoteKey(frame.text());
    sorano::ParseRemoteKey(QString::fromUtf8(bytes));
    return 0;
}
