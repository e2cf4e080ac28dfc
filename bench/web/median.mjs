// The median of a list of timings: the figure each browser benchmark reports,
// so that one slow run (a page fault, another process) does not move it.
export const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
