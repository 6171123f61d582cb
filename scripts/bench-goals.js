'use strict';
// Reads Google Benchmark JSON files and prints every ratio that has a goal counter beside it (NAME.max
// or NAME.min, see bench/BenchGoal.h) with its goal and whether the run met it.
const fs = require('node:fs');
const path = require('node:path');

const rows = [];
for (const file of process.argv.slice(2)) {
  const text = fs.readFileSync(file, 'utf8');
  if (!text.trim()) continue;  // a filter that matched none of this program's benchmarks
  const report = JSON.parse(text);
  for (const run of report.benchmarks || []) {
    for (const [key, goal] of Object.entries(run)) {
      const match = /^(.*)\.(max|min)$/.exec(key);
      if (!match || !(match[1] in run)) continue;
      const value = run[match[1]];
      const met = match[2] === 'max' ? value <= goal : value >= goal;
      rows.push([path.basename(file, '.json'), run.name, match[1], value.toFixed(2),
        `${match[2] === 'max' ? '<=' : '>='} ${goal}`, met ? 'met' : 'missed']);
    }
  }
}
const widths = rows.reduce((w, row) => row.map((cell, i) => Math.max(w[i] || 0, cell.length)), []);
for (const row of rows) console.log(row.map((cell, i) => cell.padEnd(widths[i])).join('  ').trimEnd());
const missed = rows.filter((row) => row[5] === 'missed').length;
console.log(`${rows.length - missed} of ${rows.length} goals met`);
