#!/usr/bin/env python3
"""Where the client API benchmark's call logs' responses spend their time.

Lays ClientApiBench's note of each request (QUENBY_BENCH_ROUNDS=<file>)
beside a scheduler trace of the benchmark's cores taken on the same clock:

  QUENBY_BENCH_ROUNDS=/tmp/rounds.txt QUENBY_BENCH_IDLE_SECONDS=1 \\
      taskset -c 6-11 build/bench/ClientApiBench --benchmark_filter=CallLogs &
  perf record -k CLOCK_MONOTONIC -C 6-11 -o sched.data \\
      -e sched:sched_switch,sched:sched_waking,sched:sched_wakeup -- sleep 33
  perf script -i sched.data -F comm,tid,cpu,time,event,trace > sched.txt
  tools/bench_sched_rounds.py sched.txt /tmp/rounds.txt

or, without a trace, from the benchmark's own notes of its polled waits:

  tools/bench_sched_rounds.py /tmp/rounds.txt

The trace's split below finds the response by its wake-up of the
benchmark's thread: a build of the benchmark whose timed waits block. A
polled wait is woken by nothing; its notes tell the loop's own hold-ups.

For the timed call logs' requests and the cheap ones in their place it
splits each response's time: the client's (from the request's wake-up of
the command connection's thread to the response's wake-up of the
benchmark's thread), that thread's wait for a processor, and the
benchmark's (the wake-up reaching the benchmark's processor, and its run);
then whether the client's UI thread ran inside a request, and what it was
doing while the benchmark's slow wake-ups were on their way.
"""

import bisect
import collections
import re
import sys

# A command connection's thread runs ten nice steps down: priority 130.
COMMAND_PRIORITY = 130

LINE = re.compile(r'^\s*(.+?)\s+(\d+)\s+\[(\d+)\]\s+([\d.]+):\s+(\S+):\s+(.*)$')
FIELD = re.compile(r'(\w+)=(.+?)(?= \w+=| ==>|$)')


def read_trace(path):
    events = []
    with open(path) as trace:
        for line in trace:
            m = LINE.match(line)
            if not m:
                continue
            _, tid, cpu, time, event, rest = m.groups()
            fields = dict(FIELD.findall(rest.replace(' ==> ', ' ')))
            events.append((float(time) * 1e3, int(cpu), int(tid), event.split(':')[1], fields))
    return events


def read_rounds(path):
    """The timed requests: 'logs' as they come, 'cheap' only when the
    call logs' request follows it (the one in the call logs' place)."""
    notes = []
    with open(path) as rounds:
        for line in rounds:
            parts = line.split()
            if len(parts) >= 3:
                # The loop's own time where the line has it: the trace
                # shows what held the loop.
                took = float(parts[3]) if len(parts) >= 11 else float(parts[2])
                notes.append((parts[0], int(parts[1]) / 1e6, took))
    timed = []
    for i, (kind, sent, took) in enumerate(notes):
        if kind == 'logs' or (kind == 'cheap' and i + 1 < len(notes) and notes[i + 1][0] == 'logs-after-cheap'):
            timed.append((kind, sent, took))
    return timed


def percentile(values, p):
    values = sorted(values)
    return values[min(len(values) - 1, int(p * len(values)))] if values else 0.0


def first_at_or_after(times, items, t):
    j = bisect.bisect_left(times, t)
    return items[j] if j < len(items) else None


def main(trace_path, rounds_path):
    events = read_trace(trace_path)
    timed = read_rounds(rounds_path)
    priority, comm = {}, {}
    for _, _, _, event, f in events:
        if event == 'sched_switch':
            priority[int(f['prev_pid'])] = int(f['prev_prio'])
            comm[int(f['prev_pid'])] = f['prev_comm']
    commands = {p for p, v in priority.items() if v == COMMAND_PRIORITY}
    bench = {p for p, c in comm.items() if c.startswith('ClientApiBench')}
    switches_of = collections.Counter(
        int(f['prev_pid']) for _, _, _, e, f in events if e == 'sched_switch' and f['prev_comm'] == 'quenby')
    if not commands or not bench or not switches_of:
        sys.exit('no command connection, benchmark or client thread in the trace')
    ui = switches_of.most_common(1)[0][0]

    runs = collections.defaultdict(list)       # tid -> [(time, cpu, previous task)]
    woken_by = collections.defaultdict(list)   # waker tid -> [(time, woken tid)]
    wakeups = collections.defaultdict(list)    # tid -> [time the wake-up reached its processor]
    ui_ran, started = [], None
    for t, cpu, tid, event, f in events:
        if event == 'sched_switch':
            runs[int(f['next_pid'])].append((t, cpu, f['prev_comm']))
            if int(f['next_pid']) == ui:
                started = t
            elif int(f['prev_pid']) == ui and started is not None:
                ui_ran.append((started, t))
                started = None
        elif event == 'sched_waking':
            woken_by[tid].append((t, int(f['pid'])))
        elif event == 'sched_wakeup':
            wakeups[int(f['pid'])].append(t)
    run_times = {tid: [r[0] for r in rs] for tid, rs in runs.items()}
    ui_starts = [a for a, _ in ui_ran]
    requests = [(t, waker, woken) for waker in bench for t, woken in woken_by[waker] if woken in commands]
    requests.sort()
    request_times = [r[0] for r in requests]

    def ui_share(begin, end):
        j = max(0, bisect.bisect_left(ui_starts, begin) - 1)
        busy = 0.0
        while j < len(ui_ran) and ui_ran[j][0] < end:
            busy += max(0.0, min(ui_ran[j][1], end) - max(ui_ran[j][0], begin))
            j += 1
        return busy

    first, last = events[0][0], events[-1][0]
    parts = collections.defaultdict(lambda: collections.defaultdict(list))
    inside = collections.Counter()
    slow_wakeups = collections.defaultdict(list)
    for kind, sent, took in timed:
        if not first < sent < last - 50:
            continue
        request = first_at_or_after(request_times, requests, sent)
        if request is None or request[0] > sent + took:
            continue
        arrived, reader, connection = request
        response = next((t for t, woken in woken_by[connection] if t >= arrived and woken == reader), None)
        if response is None or response > sent + took:
            continue
        ran = first_at_or_after(run_times[connection], runs[connection], arrived)
        reached = first_at_or_after(wakeups[reader], wakeups[reader], response)
        read = first_at_or_after(run_times[reader], runs[reader], response)
        if ran is None or reached is None or read is None:
            continue
        p = parts[kind]
        p['the whole response'].append(took)
        p['the client: request to response'].append(response - arrived)
        p['  its thread waiting for a processor'].append(ran[0] - arrived)
        p['the benchmark: the wake-up reaching its processor'].append(reached - response)
        p['  then waiting to run'].append(read[0] - reached)
        if ui_share(arrived, response) > 0:
            inside[kind] += 1
        if read[0] - response > 0.5:
            slow_wakeups[kind].append(ui_share(response, read[0]) / (read[0] - response))

    for kind in ('logs', 'cheap'):
        p = parts[kind]
        count = len(p['the whole response'])
        print('%s: %d requests' % ('the call logs\'' if kind == 'logs' else 'cheap in their place', count))
        for name, values in p.items():
            print('  %-52s p50 %.3f  p99 %.3f  max %.3f ms  over 1 ms: %d' % (
                name, percentile(values, 0.5), percentile(values, 0.99), max(values),
                sum(1 for v in values if v > 1)))
        print('  the UI thread ran inside the request: %d' % inside[kind])
        slow = slow_wakeups[kind]
        print('  the benchmark woken over 0.5 ms late: %d, the UI thread running %.0f%% of that wait' % (
            len(slow), 100 * sum(slow) / len(slow) if slow else 0))


def rounds_only(rounds_path):
    """Without a trace: each kind's time, the loop's own, and how often and
    how much the loop read the response late (its thread or processor held
    as the bytes came), with what held it: a switch of its thread (another
    thread on its core) or none (the host, an interrupt)."""
    notes = []
    with open(rounds_path) as rounds:
        for line in rounds:
            parts = line.split()
            if len(parts) >= 11:
                notes.append(parts)
    for kind in ('logs', 'cheap'):
        rows = [n for i, n in enumerate(notes)
                if n[0] == kind and (kind == 'logs' or (i + 1 < len(notes) and notes[i + 1][0] == 'logs-after-cheap'))]
        if not rows:
            continue
        took = [float(n[2]) for n in rows]
        polled = [float(n[3]) for n in rows]
        late = [n for n in rows if float(n[4]) > 0.2]
        print('%s: %d requests' % ('the call logs\'' if kind == 'logs' else 'cheap in their place', len(rows)))
        print('  the response (a late read to its bytes\' arrival) p50 %.3f  p99 %.3f  over 1 ms: %d' % (
            percentile(took, 0.5), percentile(took, 0.99), sum(1 for v in took if v > 1)))
        print('  as the loop read it                             p50 %.3f  p99 %.3f  over 1 ms: %d' % (
            percentile(polled, 0.5), percentile(polled, 0.99), sum(1 for v in polled if v > 1)))
        print('  read late: %d (over 1 ms: %d), its thread switched out in %d, not in %d' % (
            len(late), sum(1 for n in late if float(n[4]) > 1),
            sum(1 for n in late if int(n[7]) + int(n[8]) > 0), sum(1 for n in late if int(n[7]) + int(n[8]) == 0)))


if __name__ == '__main__':
    if len(sys.argv) == 2:
        rounds_only(sys.argv[1])
    elif len(sys.argv) == 3:
        main(sys.argv[1], sys.argv[2])
    else:
        sys.exit(__doc__)
