/*
 * Opens what a child gets as standard input, output and error, and later closes the parent's
 * copies. open_child_ends handles the three streams in order; each step fills a slot of child and,
 * for a pipe or socket pair, the matching field of parent, while a stream set to Closed leaves its
 * slot at closed. All descriptors are opened close-on-exec, so an executed program keeps only
 * those duplicated onto its standard numbers. The fork belongs between open_child_ends and
 * close_child_side.
 */
#include "child_descriptors.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace test_support {
namespace {

struct Channel {
    int reader = closed;
    int writer = closed;
};

Channel make_pipe()
{
    int ends[2];
    check(::pipe2(ends, O_CLOEXEC) == 0, "pipe2");
    return {ends[0], ends[1]};
}

// Unlike a pipe, a packet socket hands each write to the reader as it was made.
Channel make_packet_pair()
{
    int ends[2];
    check(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) == 0, "socketpair");
    return {ends[0], ends[1]};
}

int open_device(const char* path, int flags)
{
    const int descriptor = ::open(path, flags | O_CLOEXEC);
    check(descriptor >= 0, "open");
    return descriptor;
}

void open_input(const ChildSetup& setup, ChildEnds& ends)
{
    if (setup.input == Input::File) {
        ends.child[0] = open_device(setup.input_path.c_str(), O_RDONLY);
    } else if (setup.input != Input::Closed) {
        const Channel pipe = make_pipe();
        ends.child[0] = pipe.reader;
        ends.parent.input_writer = pipe.writer;
    }
}

void open_output(const ChildSetup& setup, ChildEnds& ends)
{
    if (setup.output == Output::Full) {
        ends.child[1] = open_device("/dev/full", O_WRONLY);
    } else if (setup.output != Output::Closed) {
        Channel channel = setup.output == Output::Packets ? make_packet_pair() : make_pipe();
        ends.child[1] = channel.writer;
        // This also resets channel.reader, so the next line hands the parent closed instead of a
        // stale number.
        if (setup.output == Output::ReaderGone) close_if_open(channel.reader);
        ends.parent.output_reader = channel.reader;
    }
}

void open_error(const ChildSetup& setup, ChildEnds& ends)
{
    if (setup.error == Error::IntoOutput) {
        ends.child[2] = ends.child[1];
    } else if (setup.error == Error::Captured) {
        const Channel pipe = make_pipe();
        ends.child[2] = pipe.writer;
        ends.parent.error_reader = pipe.reader;
    }
}

} // namespace

void check(bool ok, const char* what)
{
    if (!ok) throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

void close_if_open(int& descriptor)
{
    if (descriptor != closed) ::close(descriptor);
    descriptor = closed;
}

ChildEnds open_child_ends(const ChildSetup& setup)
{
    ChildEnds ends;
    open_input(setup, ends);
    open_output(setup, ends);
    // Comes after open_output because IntoOutput copies child[1], which is not set before then.
    open_error(setup, ends);
    return ends;
}

void close_child_side(ChildEnds& ends)
{
    // With IntoOutput both slots hold the same number; forgetting one keeps it from being closed
    // twice.
    if (ends.child[2] == ends.child[1]) ends.child[2] = closed;
    for (int& descriptor : ends.child) close_if_open(descriptor);
}

} // namespace test_support
