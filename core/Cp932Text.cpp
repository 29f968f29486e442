#include "core/Cp932Text.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace sorano {

namespace {

constexpr const char* CodecName = "windows-31j";
const QChar Unreadable(0x30FB); // ・

// The codec maps three ASCII control bytes the IBM way (1A, 1C and 7F rotated); Windows maps
// them to themselves. None of them can be the second byte of a pair, so rotating them back
// before decoding and after encoding restores the Windows mapping.
QByteArray ToCodecControls(QByteArrayView bytes) {
    QByteArray mapped = bytes.toByteArray();
    for (char& c : mapped) {
        if (c == 0x1A)
            c = 0x7F;
        else if (c == 0x1C)
            c = 0x1A;
        else if (c == 0x7F)
            c = 0x1C;
    }
    return mapped;
}

void FromCodecControls(QByteArray& bytes) {
    for (char& c : bytes) {
        if (c == 0x7F)
            c = 0x1A;
        else if (c == 0x1A)
            c = 0x1C;
        else if (c == 0x1C)
            c = 0x7F;
    }
}

// The code page's converters, opened once per thread: opening one looks the codec up by name,
// far dearer than the conversion of a short text (an import checks every row). A converter
// that met an error keeps saying so, and is opened anew for the next text.
QStringDecoder& Decoder() {
    thread_local std::optional<QStringDecoder> decoder;
    if (!decoder || decoder->hasError())
        decoder.emplace(CodecName, QStringDecoder::Flag::Stateless);
    return *decoder;
}
QStringEncoder& Encoder() {
    thread_local std::optional<QStringEncoder> encoder;
    if (!encoder || encoder->hasError())
        encoder.emplace(CodecName, QStringEncoder::Flag::Stateless);
    return *encoder;
}

bool IsLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
bool IsTrailByte(unsigned char b) {
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// Decodes byte by byte (or pair by pair) so that each unreadable unit becomes one "・".
QString DecodeUnitByUnit(QByteArrayView bytes) {
    QString text;
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        qsizetype length = 1;
        if (IsLeadByte(b) && i + 1 < bytes.size() &&
            IsTrailByte(static_cast<unsigned char>(bytes[i + 1])))
            length = 2;
        QStringDecoder& decoder = Decoder();
        const QString unit = decoder.decode(bytes.sliced(i, length));
        if (decoder.hasError() || unit.contains(QChar::ReplacementCharacter))
            text += Unreadable;
        else
            text += unit;
        i += length;
    }
    return text;
}

} // namespace

QString DecodeCp932(QByteArrayView bytes) {
    const QByteArray codecBytes = ToCodecControls(bytes);
    QStringDecoder& decoder = Decoder();
    QString text = decoder.decode(codecBytes);
    if (!decoder.hasError())
        return text;
    return DecodeUnitByUnit(codecBytes);
}

std::optional<QString> DecodeCp932Strictly(QByteArrayView bytes) {
    const QByteArray codecBytes = ToCodecControls(bytes);
    QStringDecoder& decoder = Decoder();
    const QString text = decoder.decode(codecBytes);
    if (decoder.hasError() || text.contains(QChar::ReplacementCharacter))
        return std::nullopt;
    return text;
}

std::optional<QByteArray> EncodeCp932(QStringView text) {
    QStringEncoder& encoder = Encoder();
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    // A character mapped by a best-fit fallback does not come back as itself.
    QStringDecoder& decoder = Decoder();
    if (QString(decoder.decode(bytes)) != text)
        return std::nullopt;
    FromCodecControls(bytes);
    return bytes;
}

bool IsCp932Storable(QStringView text) {
    return EncodeCp932(text).has_value();
}

QString FirstUnstorableCharacter(QStringView text) {
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QStringView character = text.sliced(i, length);
        if (!IsCp932Storable(character))
            return character.toString();
        i += length;
    }
    return {};
}

namespace {

// Why a save failed, in the user's words, with the system's own words as a detail line.
QString SaveFailure(const QFileDevice& file) {
    QString reason;
    switch (file.error()) {
    case QFileDevice::OpenError:
    case QFileDevice::PermissionsError:
        reason = QStringLiteral("保存先のフォルダがないか、そこに書き込めません。");
        break;
    case QFileDevice::WriteError:
    case QFileDevice::ResourceError:
        reason = QStringLiteral("書き込めませんでした。ディスクがいっぱいかもしれません。");
        break;
    default:
        reason = QStringLiteral("ファイルを保存できませんでした。");
        break;
    }
    return file.errorString().isEmpty() ? reason
                                        : reason + QStringLiteral("\n（%1）").arg(file.errorString());
}

} // namespace

QString OneLine(const QString& value) {
    QString line = value;
    for (QChar& c : line) {
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    return line;
}

std::optional<QByteArray> Cp932LinesBytes(const QStringList& lines, QString& error) {
    QString text;
    for (const QString& line : lines) {
        // A lone LF is part of its line for every reader of the family (slip files carry it);
        // any other control character, CR above all, would end the line or change it.
        QString kept = line;
        for (QChar& c : kept) {
            if (c.category() == QChar::Other_Control && c != u'\n')
                c = u' ';
        }
        text += kept + QStringLiteral("\r\n");
    }
    std::optional<QByteArray> bytes = EncodeCp932(text);
    if (!bytes)
        error = QStringLiteral("「%1」はこのファイルに保存できない文字です").arg(FirstUnstorableCharacter(text));
    return bytes;
}

WriteResult WriteCp932Lines(const QString& path, const QStringList& lines) {
    QString unstorable;
    const std::optional<QByteArray> bytes = Cp932LinesBytes(lines, unstorable);
    if (!bytes)
        return {false, unstorable};
    QSaveFile file(path);
    const bool isNew = !QFileInfo::exists(path);
    // Unbuffered, so that a write the disk refuses (full, or over the size limit) shows in the
    // write itself; a buffered write's failure is lost when the buffer is flushed at commit.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {false, SaveFailure(file)};
    // The family's files hold addresses: a file made here is the user's alone.
    if (isNew)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (file.write(*bytes) != bytes->size()) {
        const QString error = SaveFailure(file);
        file.cancelWriting();
        return {false, error};
    }
    if (!file.commit())
        return {false, SaveFailure(file)};
    return {true, {}};
}

QString WithCp932Twins(QString text) {
    for (QChar& c : text) {
        switch (c.unicode()) {
        case 0x2212: c = QChar(0xFF0D); break; // minus sign → full-width hyphen-minus
        case 0x301C: c = QChar(0xFF5E); break; // wave dash → full-width tilde
        case 0x2014: c = QChar(0x2015); break; // em dash → horizontal bar
        case 0x2016: c = QChar(0x2225); break; // double vertical line → parallel to
        case 0x00A2: c = QChar(0xFFE0); break; // cent
        case 0x00A3: c = QChar(0xFFE1); break; // pound
        case 0x00AC: c = QChar(0xFFE2); break; // not
        case 0x2011: // non-breaking hyphen
        case 0x2012: // figure dash
        case 0x2013: // en dash
        case 0x2043: // hyphen bullet
        case 0xFE63: // small hyphen-minus
            c = QChar(0x2010);
            break;
        default:
            break;
        }
    }
    return text;
}

QStringList UnstorableCharacters(QStringView text) {
    QStringList found;
    if (IsCp932Storable(text))
        return found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length).toString();
        if (!IsCp932Storable(character) && !found.contains(character))
            found << character;
        i += length - 1;
    }
    return found;
}

QString CharacterWithCodePoint(const QString& character) {
    const char32_t code = character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1])
                                                : character.isEmpty() ? 0 : character[0].unicode();
    return QStringLiteral("「%1」（U+%2）").arg(character, QString::number(code, 16).toUpper().rightJustified(4, u'0'));
}

} // namespace sorano
