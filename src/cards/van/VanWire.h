#pragma once
#include <QByteArray>
#include <QList>

// Bytes and framing of the card-network records, shared by the client
// library and the simulator.
namespace VanWire {
inline constexpr char STX = 0x02;
inline constexpr char ETX = 0x03;
inline constexpr char ENQ = 0x05;
inline constexpr char ACK = 0x06;
inline constexpr char EOT = 0x04;
inline constexpr char FS = 0x1c;

// Length of the fixed header up to and including the first FS.
inline constexpr int HeaderLength = 22;
// Longest record either side sends: the answer buffer of the card library.
inline constexpr int MaxRecord = 1024;
// Bytes the client takes from the line during one wait (greeting or answer);
// a host sending more is not speaking the protocol.
inline constexpr int MaxReadPerWait = 16 * 1024;

// A record runs from STX to ETX; CP949 text never holds the control bytes.
// Returns the index just past ETX of a complete record in buf, or -1.
int recordEnd(const QByteArray &buf);

struct Header
{
    QByteArray prefix;   // "PS"
    QByteArray constant; // "11111111"
    QByteArray code;     // request code, two characters
    char entry = ' ';
    char sub = ' ';
    QByteArray serial;   // four digits
    char control = ' ';  // "F" in a request; the response control digit in an answer
    char version = ' ';
};

// Header of a record (STX first); ok false when it is too short.
Header parseHeader(const QByteArray &record, bool *ok = nullptr);
// Fields after the header, split at FS, with the bytes 15 and 0 removed and
// blanks trimmed; at most maxFields, the trailing ETX and padding dropped.
QList<QByteArray> fields(const QByteArray &record, int maxFields = 48);
// Builds a record: STX, header, FS, each field followed by FS, one more FS, ETX.
QByteArray build(const Header &h, const QList<QByteArray> &fields);

// Overwrites the bytes before releasing them (card data, PIN blocks).
void wipe(QByteArray &bytes);
}
