#pragma once
// The assessment data stream that the tax administration sends back: text
// in single-byte characters, made of blocks. Each block is a header record
// of 111 characters, starting with "D", that carries the running number of
// the transmission (offset 68, 5 characters; 0 counts as 1, valid 1 to 3)
// and the number of data records that follow (offset 99, 6 characters;
// valid 1 to 1000). A data record is the ELSTER number (10 characters),
// 16 characters not read, the value length n (3 characters), the value,
// the length m of a second text (3 characters), that text and a line end
// of 2 characters. Numbers are decimal text as atol reads it.
//
// The reader only takes the stream apart; what a record's value becomes
// is the business of its description (ElsterBescheidObject) and of the
// READ-RECORDS statement, which hands in a sink. A block or record cut
// short anywhere is an error, never a partial success.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

struct ElsterBescheidBlockHeader {
    std::uint16_t lfdNum = 0;       // 1 to 3
    std::uint16_t recordCount = 0;  // 1 to 1000
};

struct ElsterBescheidRecord {
    std::string elsterNumber;  // up to the first zero byte
    std::string value;         // empty: the record carries no value
};

class ElsterBescheidReader {
public:
    enum HeaderResult {
        HEADER_OK,      // a block follows
        STREAM_END,     // no further block: the stream is done (result 0)
        STREAM_FAILED,  // the stream was in a failed or bad state (result 3)
        NO_BLOCK,       // the first character is not "D"
        BAD_LFDNUM,     // running number outside 1 to 3
        BAD_COUNT       // record count outside 1 to 1000
    };

    static constexpr std::size_t kHeaderSize = 111;
    static constexpr std::uint16_t kMaxRecords = 1000;

    // The next block's header. At the end of the stream STREAM_END (the
    // state cleared) or STREAM_FAILED; afterwards the stream stands at the
    // block's first data record.
    static HeaderResult readBlockHeader(std::istream& in, ElsterBescheidBlockHeader& header);
    // One data record; false when it is cut short or malformed (a negative
    // length), the stream then in a failed state.
    static bool readRecord(std::istream& in, ElsterBescheidRecord& record);

    // The message of a refused header; "" for the other results.
    static const std::string& headerMessage(HeaderResult result);
    // "Fehler: Die Bescheid-Rückübermittlungs-Datensätze konnten nicht
    // gelesen werden."
    static const std::string& recordsMessage();

    // Takes one record with a value; false after reporting why it could not
    // be stored.
    using Sink = std::function<bool(std::uint16_t lfdNum, const ElsterBescheidRecord& record)>;
    using Reporter = std::function<void(const std::string& message)>;
    // The whole stream block by block: 0 at its end, 3 after reporting the
    // first malformed block or record (what the sink took before stays).
    // Records without a value are read and not handed on.
    static int readStream(std::istream& in, const Sink& sink, const Reporter& report);
};
