// What the page benchmarks share: the browser's CPU time from /proc, and medians.
'use strict';
const fs = require('node:fs');

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// CPU seconds of every process this benchmark started (the browser and its
// helpers), by process id.
function chromiumCpu() {
  const tick = 100;  // USER_HZ on Linux
  const byPid = new Map();
  const parents = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    let stat;
    try { stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8'); } catch { continue; }
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    parents.set(Number(name), Number(fields[1]));
    byPid.set(Number(name), (Number(fields[11]) + Number(fields[12])) / tick);
  }
  const ours = new Map();
  for (const [pid, cpu] of byPid) {
    for (let at = parents.get(pid); at; at = parents.get(at)) {
      if (at === process.pid) { ours.set(pid, cpu); break; }
    }
  }
  return ours;
}

// A process started in between (the spare renderer chromium keeps ready for
// the next page) does not belong to the page being measured.
function cpuBetween(start, end) {
  let spent = 0;
  for (const [pid, cpu] of end) if (start.has(pid)) spent += cpu - start.get(pid);
  return spent;
}

module.exports = {median, chromiumCpu, cpuBetween};
